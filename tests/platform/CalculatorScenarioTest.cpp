/*
 * Runs a small dialog application end to end on a headless desktop. Messages pass through the
 * application's filter to the key handler of the window they belong to, which may change them or
 * turn them into commands; message maps then call the handlers. These share the saved edit
 * selection, the focus and Escape flags and the pointer to an open About box. The fixture ties
 * application and dialog together just before the modal loop, so a test queues its script first,
 * runs it and then checks what the steps recorded.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/core/Accelerators.h"
#include "platform/files/CStdioFile.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CBitmapButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/Pictures.h"
#include "platform/menus/MenuTracking.h"
#include "tests/platform/TestApplication.h"
#include "tests/platform/TestEnvironment.h"

// A calculator window written against the framework the way the program's own is, with a stand-in
// for the engine, driven as a user would drive it: its keys, its context menu and clipboard, its
// quit question, its settings, the files dropped on it and its help.
namespace test {
namespace {

namespace fs = std::filesystem;

constexpr UINT kShowAbout = 32790;  // stands for the system menu's About entry
constexpr UINT kCopy = 32777;
constexpr UINT kSelectAll = 32785;
// 131072 + 500 = 131572, the topic number written into the help file of the help test.
constexpr DWORD kCalculatorTopic = 0x20000 + 500;

class CScenarioAbout : public CDialog {
 public:
  CScenarioAbout() : CDialog(502) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    // Attaches the member to control 1019 and loads bitmaps named after the control's caption plus
    // a letter for the state, such as MOTHU for the up state. It also sizes the button to its
    // bitmap.
    m_btnPicture.AutoLoad(1019, this);
    return TRUE;
  }
  // Z, A, Z in a row shows the picture.
  BOOL PreTranslateKey(MSG* message) {
    // Other messages, such as the key-up between two letters, leave the progress as it is.
    if (message->message == WM_KEYDOWN) {
      UINT key = static_cast<UINT>(message->wParam);
      // The state is 1 after Z, 2 after Z A and 3 once the word is complete. Repeats from a held
      // key do no harm: Z Z A A Z goes 1, 1, 2, 2, 3. Any key other than Z or A returns it to 0,
      // and so does an A before the first Z.
      m_nKeyState = key == 'Z' ? (m_nKeyState == 2 || m_nKeyState == 3 ? 3 : 1)
                    : key == 'A' ? (m_nKeyState == 1 || m_nKeyState == 2 ? 2 : m_nKeyState == 3 ? 3 : 0)
                                 : 0;
    }
    if (m_nKeyState == 3) GetDlgItem(1019)->ShowWindow(SW_SHOW);
    // The key is only watched, so it still reaches the dialog.
    return FALSE;
  }
  CBitmapButton m_btnPicture;
  int m_nKeyState = 0;
};

// A right click on selected lines opens menu 200 for the main window, which gets its command.
class CScenarioResults : public CListBox {
 protected:
  void OnRButtonDown(UINT flags, CPoint point) {
    CPoint screen = point;
    // The message gives a point relative to the list, while both the rectangle test and
    // TrackPopupMenu work in screen coordinates.
    ClientToScreen(&screen);
    CRect rect;
    GetWindowRect(&rect);
    // Without a selected line no menu opens.
    if (rect.PtInRect(screen) && GetSelCount() > 0) {
      HMENU menu = LoadMenu(200);
      // The main window is the menu's owner, so the chosen command goes to the dialog's message
      // map instead of to this list.
      TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screen.x, screen.y, 0, AfxGetApp()->m_pMainWnd->m_hWnd,
                     nullptr);
      DestroyMenu(menu);
    }
    CListBox::OnRButtonDown(flags, point);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScenarioResults, CListBox)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

// Each line of a file dropped on the box is calculated as if typed, empty lines skipped.
class CScenarioExpressionBox : public CComboBox {
 protected:
  void OnDropFiles(HDROP drop) {
    // The index 0xFFFF asks for the number of files instead of a path.
    UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
      char path[260];
      DragQueryFile(drop, index, path, sizeof path);
      CalculateFile(path);
    }
    // Releases the drop data, so the paths have to be fetched before this.
    DragFinish(drop);
  }
  void CalculateFile(const char* path) {
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
      // Only this file is given up; the caller's loop goes on with the next one.
      AfxMessageBox(145, MB_OK | MB_ICONSTOP);
      return;
    }
    // Room for 255 characters, the longest expression accepted, plus the newline and the
    // terminator.
    char line[257];
    while (file.ReadString(line, sizeof line)) {
      if (std::strcmp(line, "\n") == 0) continue;
      // Without a newline, as on a last line that just ends, strcspn gives the full length and the
      // terminator is merely written again.
      line[std::strcspn(line, "\n")] = '\0';
      SetWindowText(line);
      // The high word of kCalculate is 0, which is BN_CLICKED, so this runs the button's handler.
      // SendMessage waits for it, so a line is dealt with before the next one replaces the text.
      GetParent()->SendMessage(WM_COMMAND, kCalculate, 0);
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScenarioExpressionBox, CComboBox)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

class CScenarioDlg : public CDialog {
 public:
  CScenarioDlg() : CDialog(kCalculator), m_hAccel(LoadAccelerators(202)) {}

  // Returns TRUE when the key has been used up. Otherwise the message, perhaps with its key
  // changed in place, goes on to the dialog.
  BOOL PreTranslateKey(MSG* message) {
    // With the list dropped down the arrows are left alone, so they move the way the open list
    // looks.
    if (m_bExpressionHasFocus && message->message == WM_KEYDOWN && !m_cbExpression.GetDroppedState()) {
      // The history's newest item is first: Up goes to older items, so Up and Down swap.
      if (message->wParam == VK_UP)
        message->wParam = VK_DOWN;
      else if (message->wParam == VK_DOWN)
        message->wParam = VK_UP;
    }
    if (message->message == WM_KEYDOWN) {
      // Runs before the checks below, so a key taken by the table sets no flag and shows no line
      // numbers.
      if (TranslateAccelerator(m_hWnd, m_hAccel, message)) return TRUE;
      if (message->wParam == VK_CONTROL) GetDlgItem(kLineNumbers)->ShowWindow(SW_SHOWNORMAL);
      // The Exit button and Escape both end in OnCancel; this flag lets OnCancel tell them apart.
      if (message->wParam == VK_ESCAPE) m_bEscapePressed = TRUE;
      return FALSE;
    }
    if (message->message == WM_KEYUP && (message->wParam == VK_CONTROL || message->wParam == VK_MENU))
      GetDlgItem(kLineNumbers)->ShowWindow(SW_HIDE);
    return FALSE;
  }

  CComboBox m_cbOutput;
  CScenarioExpressionBox m_cbExpression;
  CScenarioResults m_lbResults;
  CString m_strExpression;
  HACCEL m_hAccel;
  BOOL m_bEscapePressed = FALSE;
  // Kept up to date by the focus notifications of the expression box and read by the key handler.
  BOOL m_bExpressionHasFocus = FALSE;
  // The start of the selection is in the low word and its end in the high word.
  DWORD m_dwSavedEditSel = 0;
  // Set only while the About box is running, so the filter can find it.
  CScenarioAbout* m_pAbout = nullptr;

 protected:
  BOOL OnInitDialog() override {
    // The base class runs the data exchange that attaches m_cbOutput, so it must come before the
    // selection is set below.
    CDialog::OnInitDialog();
    // Subclassing sends the control's messages through the member's own message map; without it
    // the drop handler, and the list's right-click handler, would not be reached.
    m_cbExpression.SubclassDlgItem(kExpression, this);
    m_cbExpression.DragAcceptFiles();
    m_lbResults.SubclassDlgItem(kResults, this);
    int output = AfxGetApp()->GetProfileInt("Settings", "Output", 0);
    // A stored number outside the list falls back to the first entry: with four entries, both -1
    // and 4 select 0.
    m_cbOutput.SetCurSel(output < 0 || output >= m_cbOutput.GetCount() ? 0 : output);
    return TRUE;
  }
  void OnCancel() override {
    if (m_bEscapePressed) {
      // Cleared before asking, so that after a refused quit the Exit button closes the window
      // without a question.
      m_bEscapePressed = FALSE;
      if (ShowMessage(151, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) return;
    }
    // A refused quit has already returned, so the setting is written only when the window is
    // really closing.
    AfxGetApp()->WriteProfileInt("Settings", "Output", m_cbOutput.GetCurSel());
    CDialog::OnCancel();
  }
  void OnDestroy() {
    // Tells the help viewer that this window no longer needs it while the window handle still
    // exists.
    WinHelp(0, HELP_QUIT);
    CDialog::OnDestroy();
  }
  int ShowMessage(UINT id, UINT type) {
    CString text;
    text.LoadString(id);
    return MessageBox(text, "Reckoner", type);
  }
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, kOutput, m_cbOutput);
    DDX_CBString(exchange, kExpression, m_strExpression);
    // Checks the value that the line above has just read, so the two have to stay together and in
    // this order.
    DDV_MaxChars(exchange, m_strExpression, 255);
  }
  void OnCalculate() {
    // A text over 255 characters has been reported by now. Returning here leaves it in the box to
    // be corrected and adds no result.
    if (!UpdateData(TRUE)) return;
    CString text;
    m_cbExpression.GetWindowText(text);
    if (!text.IsEmpty()) {
      CString line = text + " = 1";
      int index = m_lbResults.AddString(line);
      // Remembers where the result starts in the line. For "7 = 1" that is 1 + 3 = 4, the position
      // of the final 1, which a double click later cuts out.
      m_lbResults.SetItemData(index, static_cast<DWORD>(text.GetLength() + 3));
      // The index -1 addresses all lines, so the new line ends up as the only selected one.
      m_lbResults.SetSel(-1, FALSE);
      m_lbResults.SetSel(m_lbResults.GetCount() - 1, TRUE);
      m_lbResults.SetTopIndex(m_lbResults.GetTopIndex() + 1);
      // Inserted at the top, which keeps the newest expression first.
      m_cbExpression.InsertString(0, text);
      m_cbExpression.SetCurSel(0);
      // Selecting no item empties the edit field but keeps the history, ready for the next
      // expression.
      m_cbExpression.SetCurSel(-1);
    }
    // Also reached for an empty text, so the user can go on typing in either case.
    m_cbExpression.SetFocus();
  }
  void OnDblclkResults() {
    int index = 0;
    // Takes the first selected line and gives up when none is selected.
    if (m_lbResults.GetSelItems(1, &index) != 1) return;
    CString line;
    m_lbResults.GetText(index, line);
    CString result = line.Mid(static_cast<int>(LOWORD(m_lbResults.GetItemData(index))));
    CString text;
    m_cbExpression.GetWindowText(text);
    // The selection was saved earlier and the text may have become shorter since, so both ends are
    // limited to the present length.
    int start = std::min<int>(LOWORD(m_dwSavedEditSel), text.GetLength());
    int end = std::min<int>(HIWORD(m_dwSavedEditSel), text.GetLength());
    m_cbExpression.SetWindowText(text.Left(start) + result + text.Mid(end));
    m_cbExpression.SetFocus();
    // Puts the caret just behind the inserted result, with nothing selected.
    m_cbExpression.SetEditSel(start + result.GetLength(), start + result.GetLength());
  }
  // By the time a result is double-clicked the focus has left the box, so the caret position is
  // kept at this earlier notification.
  void OnSelendcancelExpression() { m_dwSavedEditSel = m_cbExpression.GetEditSel(); }
  void OnSetfocusExpression() { m_bExpressionHasFocus = TRUE; }
  void OnKillfocusExpression() { m_bExpressionHasFocus = FALSE; }
  void OnInsertLine1() {
    int line = m_lbResults.GetTopIndex();
    // In an empty list the top index and the count are both 0, so there is nothing to insert.
    if (line >= m_lbResults.GetCount()) return;
    // A key command arrives while the box still has the focus, so no notification has saved the
    // caret and it is taken here.
    m_dwSavedEditSel = m_cbExpression.GetEditSel();
    // OnDblclkResults works on the first selected line, so the wanted line has to be the only one
    // selected.
    m_lbResults.SetSel(-1, FALSE);
    m_lbResults.SetSel(line, TRUE);
    OnDblclkResults();
  }
  void OnCopy() {
    if (!OpenClipboard(m_hWnd)) {
      ShowMessage(148, MB_ICONEXCLAMATION);
      return;
    }
    if (!EmptyClipboard()) {
      // Once opened, the clipboard has to be closed on every way out, or other programs could not
      // use it.
      CloseClipboard();
      ShowMessage(149, MB_ICONEXCLAMATION);
      return;
    }
    std::vector<int> selected(static_cast<std::size_t>(m_lbResults.GetSelCount()));
    m_lbResults.GetSelItems(static_cast<int>(selected.size()), selected.data());
    CString text;
    for (int index : selected) {
      CString line;
      m_lbResults.GetText(index, line);
      // Each line gets its line end, the last one included.
      text += line + "\r\n";
    }
    // The extra byte is for the terminator that CF_TEXT requires, and the clipboard takes only
    // moveable memory.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.GetLength() + 1));
    std::memcpy(GlobalLock(block), static_cast<LPCSTR>(text), static_cast<std::size_t>(text.GetLength() + 1));
    GlobalUnlock(block);
    // After a success the block belongs to the clipboard and must not be freed here. After a
    // refusal it is still ours to free.
    if (!SetClipboardData(CF_TEXT, block)) {
      GlobalFree(block);
      ShowMessage(150, MB_ICONEXCLAMATION);
    }
    CloseClipboard();
  }
  void OnSelectAll() { m_lbResults.SelItemRange(TRUE, 0, m_lbResults.GetCount() - 1); }
  void OnShowAbout() {
    CScenarioAbout about;
    m_pAbout = &about;
    about.DoModal();
    // The box is a local, so the pointer is cleared before the filter could look at it again.
    m_pAbout = nullptr;
  }
  DECLARE_MESSAGE_MAP()
};

// Buttons, accelerator keys and menu entries all arrive as commands, so a handler listed here
// serves every one of these sources.
BEGIN_MESSAGE_MAP(CScenarioDlg, CDialog)
  ON_WM_DESTROY()
  ON_BN_CLICKED(kCalculate, OnCalculate)
  ON_LBN_DBLCLK(kResults, OnDblclkResults)
  ON_CBN_SELENDCANCEL(kExpression, OnSelendcancelExpression)
  ON_CBN_SETFOCUS(kExpression, OnSetfocusExpression)
  ON_CBN_KILLFOCUS(kExpression, OnKillfocusExpression)
  ON_COMMAND(32768, OnInsertLine1)
  ON_COMMAND(kCopy, OnCopy)
  ON_COMMAND(kSelectAll, OnSelectAll)
  ON_COMMAND(kShowAbout, OnShowAbout)
END_MESSAGE_MAP()

// The application's filter: the calculator's messages to its key handler, the About box's to its.
// Help is the framework's.
class CScenarioApp : public TestApplication {
 public:
  using TestApplication::TestApplication;
  BOOL ProcessMessageFilter(int code, LPMSG message) override {
    BOOL result = FALSE;
    // A message box is not a child of the calculator, so an Escape pressed in the quit question
    // does not reach the key handler and cannot set its flag again.
    if (m_pDialog && m_pDialog->m_hWnd && (message->hwnd == m_pDialog->m_hWnd || IsChild(m_pDialog->m_hWnd, message->hwnd)))
      result = m_pDialog->PreTranslateKey(message);
    CScenarioAbout* about = m_pDialog ? m_pDialog->m_pAbout : nullptr;
    if (about && about->m_hWnd && (message->hwnd == about->m_hWnd || IsChild(about->m_hWnd, message->hwnd)))
      result |= about->PreTranslateKey(message);
    // The single bar makes the framework's filter run even when a key handler has already taken
    // the message.
    return CWinApp::ProcessMessageFilter(code, message) | result;
  }
  CScenarioDlg* m_pDialog = nullptr;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScenarioApp, TestApplication)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// Sees which topics WinHelp asks for.
class RecordingViewer : public HelpViewer {
 public:
  bool ShowTopic(HWND, const std::string&, const HelpTopic& topic) override {
    topics.push_back(topic.context);
    return true;
  }
  void Close() override { ++closed; }
  std::vector<DWORD> topics;
  int closed = 0;
};

// The program lies in a temporary directory with its help file beside it, and its settings live in
// a temporary XDG_CONFIG_HOME.

class CalculatorScenarioTest : public HeadlessDesktop {
 protected:
  void SetUp() override {
    HeadlessDesktop::SetUp();
    ASSERT_FALSE(m_root.Path().empty());
    m_environment.Set("XDG_CONFIG_HOME", (m_root.Path() / "config").c_str());
    // Write does not make folders, so bin has to exist before a test puts the help file there.
    fs::create_directories(m_root.Path() / "bin");
    // The clipboard is shared by the whole process, so it is reset both before and after a test.
    ResetClipboard();
  }
  void TearDown() override {
    ResetClipboard();
    SetHelpViewer(nullptr);
    HeadlessDesktop::TearDown();
  }

  int Run() { return Run(dialog, script); }
  // The filter and the context menu find the window through these two pointers, so they are set
  // before the loop starts.
  int Run(CScenarioDlg& calculator, ScriptedInput& input) {
    app.m_pDialog = &calculator;
    app.m_pMainWnd = &calculator;
    platform::WindowSystem::the().SetInputSource(&input);
    return calculator.DoModal();
  }
  std::string Write(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(m_root.Path() / relative, std::ios::binary) << bytes;
    return (m_root.Path() / relative).string();
  }
  std::string Read(const fs::path& relative) const {
    std::ostringstream bytes;
    bytes << std::ifstream(m_root.Path() / relative, std::ios::binary).rdbuf();
    return bytes.str();
  }
  // Looks at the fixture's own dialog, so a test that runs another calculator has to read that one
  // directly.
  std::string Expression() const { return WindowText(dialog.m_cbExpression.m_hWnd); }
  std::vector<std::string> Results() const {
    std::vector<std::string> lines;
    for (int index = 0; index < dialog.m_lbResults.GetCount(); ++index) {
      CString line;
      dialog.m_lbResults.GetText(index, line);
      lines.push_back(line.str());
    }
    return lines;
  }

  TemporaryDirectory m_root;
  ScopedEnvironment m_environment;
  // Built from m_root, which therefore has to be declared before it.
  CScenarioApp app{(m_root.Path() / "bin" / "reckoner").string()};
  CScenarioDlg dialog;
  ScriptedInput script;
};

TEST_F(CalculatorScenarioTest, TypeCalculateRecallAndQuit) {
  std::vector<std::string> results;
  // A step that was skipped would leave "unread" here, so the empty text expected below proves
  // that the step ran.
  std::string afterEnter = "unread";
  std::string history;
  int selected = -1;
  std::string recalled;
  script.Type("2*SIN(30)")
      .Press(VK_RETURN)
      .Then([&] {
        results = Results();
        afterEnter = Expression();
        CString item;
        dialog.m_cbExpression.GetLBText(0, item);
        history = item.str();
        dialog.m_lbResults.GetSelItems(1, &selected);
      })
      .Press(VK_UP)
      .Then([&] { recalled = Expression(); })
      .Press(VK_ESCAPE)
      .Press(VK_RETURN);
  EXPECT_EQ(Run(), IDCANCEL);
  // No input is left over, so it was the last key, the Return that answers the quit question, that
  // closed the window.
  EXPECT_TRUE(script.IsFinished());
  EXPECT_EQ(results, std::vector<std::string>{"2*SIN(30) = 1"});
  EXPECT_EQ(afterEnter, "");
  EXPECT_EQ(history, "2*SIN(30)");
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(recalled, "2*SIN(30)");
}

TEST_F(CalculatorScenarioTest, ADoubleClickedResultGoesWhereTheCaretWasWhenTheBoxLostTheFocus) {
  std::string text;
  std::pair<int, int> caret;
  // Two Left keys move the caret in "3*+1" from 4 to 2. The result "1" goes in there, giving
  // "3*1+1" with the caret at 3.
  script.Type("4").Press(VK_RETURN).Type("3*+1").Press(VK_LEFT).Press(VK_LEFT).DoubleClickItem(kResults, 0).Then([&] {
    text = Expression();
    caret = EditSelection(dialog.m_cbExpression.m_hWnd);
  });
  Run();
  EXPECT_EQ(text, "3*1+1");
  EXPECT_EQ(caret, std::make_pair(3, 3));
}

TEST_F(CalculatorScenarioTest, CtrlShowsTheLineNumbersAndCtrl1InsertsTheFirstVisibleLine) {
  std::vector<bool> digitsShown;
  auto record = [&] { digitsShown.push_back(dialog.GetDlgItem(kLineNumbers)->IsWindowVisible() != FALSE); };
  std::string text;
  // Ctrl goes down and up in separate steps, so that the digits can be looked at while it is held.
  script.Type("7").Press(VK_RETURN).Type("2*").Then(record).KeyDown(VK_CONTROL).Then(record);
  script.KeyDown('1').KeyUp('1').KeyUp(VK_CONTROL).Then(record).Then([&] { text = Expression(); });
  Run();
  EXPECT_EQ(digitsShown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(text, "2*1");
}

TEST_F(CalculatorScenarioTest, TooLongAnExpressionIsRefusedAndKeptInTheBox) {
  std::vector<std::string> results = {"unread"};
  std::size_t length = 0;
  std::vector<ShownMessage> shown;
  // One character more than the limit of 255.
  script.Type(std::string(256, '9')).Press(VK_RETURN);
  AnswerMessageBox(script, shown).Then([&] {
    results = Results();
    length = Expression().size();
  });
  Run();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(length, 256u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Please enter no more than 255 characters.");
}

TEST_F(CalculatorScenarioTest, TheAboutBoxRevealsItsPictureAfterZAZ) {
  bool hiddenAtFirst = false;
  bool shown = false;
  RECT picture{};
  platform::Canvas drawn;
  int focusAfter = 0;
  // Posted instead of sent, so this step ends at once and the About box starts from the message
  // queue.
  script.Then([&] { PostMessage(dialog.m_hWnd, WM_COMMAND, kShowAbout); })
      .Then([&] { hiddenAtFirst = !dialog.m_pAbout->GetDlgItem(1019)->IsWindowVisible(); })
      .Type("zaz")
      .Then([&] {
        HWND button = dialog.m_pAbout->GetDlgItem(1019)->m_hWnd;
        shown = IsWindowVisible(button) != FALSE;
        GetClientRect(button, &picture);
        // The drawing is copied while the box is open, because the button is gone by the time it
        // is compared.
        drawn = platform::WindowSystem::the().Find(button)->Picture();
      })
      .Press(VK_RETURN)
      .Then([&] { focusAfter = GetDlgCtrlID(GetFocus()); });
  Run();
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_TRUE(shown);
  // The button has taken the size of its bitmap.
  EXPECT_EQ(picture, (RECT{0, 0, 44, 59}));
  EXPECT_EQ(drawn, (platform::Canvas{platform::BitmapDrawing{{0, 0}, LoadBitmap("MOTHU")}}));
  EXPECT_EQ(focusAfter, kExpression);
}

// The context menu and the clipboard
TEST_F(CalculatorScenarioTest, TheContextMenuSelectsEveryLineAndCopiesThem) {
  int selectedAfterSelectAll = 0;
  // The newline acts as Enter. The latest result is selected after each calculation, so the right
  // click finds a selection and opens the menu; L and C then choose its entries.
  script.Type("1+1\n").Type("2+2\n").RightClick(kResults).Press('L').Then([&] {
    selectedAfterSelectAll = dialog.m_lbResults.GetSelCount();
  });
  script.RightClick(kResults).Press('C');
  Run();
  EXPECT_EQ(selectedAfterSelectAll, 2);
  EXPECT_EQ(ClipboardText(), "1+1 = 1\r\n2+2 = 1\r\n");
}

TEST_F(CalculatorScenarioTest, EachRefusalOfTheClipboardIsReported) {
  struct Row {
    const char* id;
    ClipboardCall fails;
    const char* message;
    // Emptying comes before setting, so when the text is refused the old content is already gone
    // and there is no text at all. The two earlier failures leave "before" in place.
    std::optional<std::string> clipboardAfter;
  };
  const Row rows[] = {
      {"cannot-open", ClipboardCall::Open, "Cannot open the Clipboard", "before"},
      {"cannot-empty", ClipboardCall::Empty, "Cannot empty the Clipboard", "before"},
      {"refuses-the-text", ClipboardCall::SetData, "Unable to set Clipboard data", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    ResetClipboard();
    ReceiveDesktopClipboardText("before");
    SetClipboardCallFails(row.fails, true);
    CScenarioDlg calculator;
    std::vector<ShownMessage> shown;
    int linesAfter = 0;
    ScriptedInput input;
    input.Type("1+1\n").RightClick(kResults).Press('C');
    // The calculator goes on after the message, and its result line is still there.
    AnswerMessageBox(input, shown).Then([&] { linesAfter = calculator.m_lbResults.GetCount(); });
    Run(calculator, input);
    EXPECT_EQ(shown, (std::vector<ShownMessage>{{row.message, "Reckoner", MB_ICONEXCLAMATION}}));
    EXPECT_EQ(linesAfter, 1);
    // Switched off before the content is read, and so that the next row starts without it.
    SetClipboardCallFails(row.fails, false);
    EXPECT_EQ(ClipboardText(), row.clipboardAfter);
  }
}

// The quit question
TEST_F(CalculatorScenarioTest, EscapeAsksBeforeTheWindowClosesAndCancelKeepsItOpen) {
  std::vector<ShownMessage> shown;
  bool openAfterCancel = false;
  script.Press(VK_ESCAPE);
  // Escape in the box means Cancel, so the window must still exist in the following step.
  AnswerMessageBox(script, shown, VK_ESCAPE).Then([&] { openAfterCancel = IsWindow(dialog.m_hWnd) != FALSE; });
  script.Press(VK_ESCAPE);
  AnswerMessageBox(script, shown, VK_RETURN);
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_TRUE(script.IsFinished());
  EXPECT_TRUE(openAfterCancel);
  const ShownMessage question{"Quit Reckoner?", "Reckoner", MB_OKCANCEL | MB_ICONQUESTION};
  EXPECT_EQ(shown, (std::vector<ShownMessage>{question, question}));
}

// Settings kept between runs
TEST_F(CalculatorScenarioTest, TheSettingsOfOneRunAreThoseOfTheNext) {
  std::string firstSelection;
  // Alt+O moves to the output box and End picks its last entry, number 3. Exit does not set the
  // Escape flag, so no question appears.
  script.Then([&] { firstSelection = WindowText(dialog.m_cbOutput.m_hWnd); })
      .Press('O', Modifiers::Alt)
      .Press(VK_END)
      .Click(kExit);
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(firstSelection, "Normal");
  EXPECT_EQ(Read("config/reckoner/RECKONER.INI"), "[Settings]\nOutput=3\n");

  // A new dialog has no memory of the first run, so its selection can come only from the settings
  // file.
  CScenarioDlg second;
  std::string secondSelection;
  ScriptedInput again;
  again.Then([&] { secondSelection = WindowText(second.m_cbOutput.m_hWnd); }).Click(kExit);
  EXPECT_EQ(Run(second, again), IDCANCEL);
  EXPECT_EQ(secondSelection, "Binary");
}

// Dropped files
TEST_F(CalculatorScenarioTest, ADroppedFileIsCalculatedLineByLineAndAMissingOneIsReported) {
  // The path has a space and non-ASCII bytes, the second line is empty and the last one has no
  // line end.
  std::string sums = Write("my sums \xC3\xA4.txt", "3*3\r\n\r\n4*4");
  std::string missing = (m_root.Path() / "never there.txt").string();
  std::vector<ShownMessage> shown;
  std::vector<std::string> results;
  // The missing file comes first, to show that its failure does not stop the one after it.
  script.DropFiles({missing, sums}, kExpression);
  AnswerMessageBox(script, shown).Then([&] { results = Results(); });
  Run();
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Could not open file", "Reckoner", MB_ICONSTOP}}));
  EXPECT_EQ(results, (std::vector<std::string>{"3*3 = 1", "4*4 = 1"}));
}

TEST_F(CalculatorScenarioTest, AReadErrorEndsTheDropWithTheFrameworksReport) {
  // The process's own memory reads as a file whose first page is not there: the read fails.
  std::string sums = Write("sums.txt", "3*3\n");
  std::vector<ShownMessage> shown;
  std::vector<std::string> results;
  // One line is calculated beforehand, so the expected list shows that earlier results survive the
  // failed drop.
  script.Type("1\n").DropFiles({"/proc/self/mem", sums}, kExpression);
  AnswerMessageBox(script, shown).Then([&] { results = Results(); });
  Run();
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Internal application error.", "Reckoner", MB_ICONEXCLAMATION}}));
  EXPECT_EQ(results, std::vector<std::string>{"1 = 1"}) << "the files after the failing one are not read";
}

// Help
TEST_F(CalculatorScenarioTest, F1AndTheHelpButtonOpenTheCalculatorsTopicOrTellWhyNot) {
  struct Row {
    const char* id;
    bool viewer;
    bool helpFile;
    std::vector<DWORD> topics;
    // F1 and the Help button each ask for the topic, so a row that cannot show it expects two
    // messages.
    std::size_t failures;
  };
  const Row rows[] = {
      {"shown", true, true, {kCalculatorTopic, kCalculatorTopic}, 0},
      {"no-viewer", false, true, {}, 2},
      {"no-help-file", true, false, {}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    // An earlier row may have written the file, and the last row needs it to be absent.
    fs::remove(m_root.Path() / "bin" / "RECKONER.HLP");
    if (row.helpFile) Write("bin/RECKONER.HLP", ":help 1\n:topic 131572 The calculator window\nPress Enter.\n");
    RecordingViewer viewer;
    SetHelpViewer(row.viewer ? &viewer : nullptr);
    CScenarioDlg calculator;
    std::vector<ShownMessage> shown;
    ScriptedInput input;
    input.Press(VK_F1);
    AnswerMessageBox(input, shown).Click(kHelp);
    AnswerMessageBox(input, shown).Click(kExit);
    EXPECT_EQ(Run(calculator, input), IDCANCEL);
    EXPECT_EQ(viewer.topics, row.topics);
    EXPECT_EQ(viewer.closed, row.topics.empty() ? 0 : 1) << "the closing window closes the help it opened";
    const ShownMessage failure{"Failed to launch help.", "Reckoner", MB_ICONEXCLAMATION};
    EXPECT_EQ(shown, std::vector<ShownMessage>(row.failures, failure));
    // The viewer ends with this pass of the loop, so it is unregistered first.
    SetHelpViewer(nullptr);
  }
}

}  // namespace
}  // namespace test
