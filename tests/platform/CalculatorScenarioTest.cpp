#include "platform/core/Accelerators.h"
#include "platform/framework/CBitmapButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/Pictures.h"
#include "tests/platform/TestApplication.h"

// A calculator window written against the framework the way the program's own is, with a stand-in
// for the engine, driven as a user would drive it.
namespace test {
namespace {

constexpr UINT kShowAbout = 32790;  // stands for the system menu's About entry

class CScenarioAbout : public CDialog {
 public:
  CScenarioAbout() : CDialog(502) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    m_btnPicture.AutoLoad(1019, this);
    return TRUE;
  }
  // Z, A, Z in a row shows the picture.
  BOOL PreTranslateKey(MSG* message) {
    if (message->message == WM_KEYDOWN) {
      UINT key = static_cast<UINT>(message->wParam);
      m_nKeyState = key == 'Z' ? (m_nKeyState == 2 || m_nKeyState == 3 ? 3 : 1)
                    : key == 'A' ? (m_nKeyState == 1 || m_nKeyState == 2 ? 2 : m_nKeyState == 3 ? 3 : 0)
                                 : 0;
    }
    if (m_nKeyState == 3) GetDlgItem(1019)->ShowWindow(SW_SHOW);
    return FALSE;
  }
  CBitmapButton m_btnPicture;
  int m_nKeyState = 0;
};

class CScenarioDlg : public CDialog {
 public:
  CScenarioDlg() : CDialog(kCalculator), m_hAccel(LoadAccelerators(202)) {}

  BOOL PreTranslateKey(MSG* message) {
    if (m_bExpressionHasFocus && message->message == WM_KEYDOWN && !m_cbExpression.GetDroppedState()) {
      // The history's newest item is first: Up goes to older items, so Up and Down swap.
      if (message->wParam == VK_UP)
        message->wParam = VK_DOWN;
      else if (message->wParam == VK_DOWN)
        message->wParam = VK_UP;
    }
    if (message->message == WM_KEYDOWN) {
      if (TranslateAccelerator(m_hWnd, m_hAccel, message)) return TRUE;
      if (message->wParam == VK_CONTROL) GetDlgItem(kLineNumbers)->ShowWindow(SW_SHOWNORMAL);
      return FALSE;
    }
    if (message->message == WM_KEYUP && (message->wParam == VK_CONTROL || message->wParam == VK_MENU))
      GetDlgItem(kLineNumbers)->ShowWindow(SW_HIDE);
    return FALSE;
  }

  CComboBox m_cbOutput;
  CComboBox m_cbExpression;
  CListBox m_lbResults;
  CString m_strExpression;
  HACCEL m_hAccel;
  BOOL m_bExpressionHasFocus = FALSE;
  DWORD m_dwSavedEditSel = 0;
  CScenarioAbout* m_pAbout = nullptr;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_cbExpression.SubclassDlgItem(kExpression, this);
    m_lbResults.SubclassDlgItem(kResults, this);
    m_cbOutput.SetCurSel(0);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, kOutput, m_cbOutput);
    DDX_CBString(exchange, kExpression, m_strExpression);
    DDV_MaxChars(exchange, m_strExpression, 255);
  }
  void OnCalculate() {
    if (!UpdateData(TRUE)) return;
    CString text;
    m_cbExpression.GetWindowText(text);
    if (!text.IsEmpty()) {
      CString line = text + " = 1";
      int index = m_lbResults.AddString(line);
      m_lbResults.SetItemData(index, static_cast<DWORD>(text.GetLength() + 3));
      m_lbResults.SetSel(-1, FALSE);
      m_lbResults.SetSel(m_lbResults.GetCount() - 1, TRUE);
      m_lbResults.SetTopIndex(m_lbResults.GetTopIndex() + 1);
      m_cbExpression.InsertString(0, text);
      m_cbExpression.SetCurSel(0);
      m_cbExpression.SetCurSel(-1);
    }
    m_cbExpression.SetFocus();
  }
  void OnDblclkResults() {
    int index = 0;
    if (m_lbResults.GetSelItems(1, &index) != 1) return;
    CString line;
    m_lbResults.GetText(index, line);
    CString result = line.Mid(static_cast<int>(LOWORD(m_lbResults.GetItemData(index))));
    CString text;
    m_cbExpression.GetWindowText(text);
    int start = std::min<int>(LOWORD(m_dwSavedEditSel), text.GetLength());
    int end = std::min<int>(HIWORD(m_dwSavedEditSel), text.GetLength());
    m_cbExpression.SetWindowText(text.Left(start) + result + text.Mid(end));
    m_cbExpression.SetFocus();
    m_cbExpression.SetEditSel(start + result.GetLength(), start + result.GetLength());
  }
  void OnSelendcancelExpression() { m_dwSavedEditSel = m_cbExpression.GetEditSel(); }
  void OnSetfocusExpression() { m_bExpressionHasFocus = TRUE; }
  void OnKillfocusExpression() { m_bExpressionHasFocus = FALSE; }
  void OnInsertLine1() {
    int line = m_lbResults.GetTopIndex();
    if (line >= m_lbResults.GetCount()) return;
    m_dwSavedEditSel = m_cbExpression.GetEditSel();
    m_lbResults.SetSel(-1, FALSE);
    m_lbResults.SetSel(line, TRUE);
    OnDblclkResults();
  }
  void OnShowAbout() {
    CScenarioAbout about;
    m_pAbout = &about;
    about.DoModal();
    m_pAbout = nullptr;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScenarioDlg, CDialog)
  ON_BN_CLICKED(kCalculate, OnCalculate)
  ON_LBN_DBLCLK(kResults, OnDblclkResults)
  ON_CBN_SELENDCANCEL(kExpression, OnSelendcancelExpression)
  ON_CBN_SETFOCUS(kExpression, OnSetfocusExpression)
  ON_CBN_KILLFOCUS(kExpression, OnKillfocusExpression)
  ON_COMMAND(32768, OnInsertLine1)
  ON_COMMAND(kShowAbout, OnShowAbout)
END_MESSAGE_MAP()

// The application's filter: the calculator's messages to its key handler, the About box's to its.
class CScenarioApp : public TestApplication {
 public:
  BOOL ProcessMessageFilter(int code, LPMSG message) override {
    BOOL result = FALSE;
    if (m_pDialog && m_pDialog->m_hWnd && (message->hwnd == m_pDialog->m_hWnd || IsChild(m_pDialog->m_hWnd, message->hwnd)))
      result = m_pDialog->PreTranslateKey(message);
    CScenarioAbout* about = m_pDialog ? m_pDialog->m_pAbout : nullptr;
    if (about && about->m_hWnd && (message->hwnd == about->m_hWnd || IsChild(about->m_hWnd, message->hwnd)))
      result |= about->PreTranslateKey(message);
    return CWinApp::ProcessMessageFilter(code, message) | result;
  }
  CScenarioDlg* m_pDialog = nullptr;
};

class CalculatorScenarioTest : public HeadlessDesktop {
 protected:
  int Run() {
    app.m_pDialog = &dialog;
    app.m_pMainWnd = &dialog;
    platform::WindowSystem::the().SetInputSource(&script);
    return dialog.DoModal();
  }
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

  CScenarioApp app;
  CScenarioDlg dialog;
  ScriptedInput script;
};

TEST_F(CalculatorScenarioTest, TypeCalculateRecallAndQuit) {
  std::vector<std::string> results;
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
      .Press(VK_ESCAPE);
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(results, std::vector<std::string>{"2*SIN(30) = 1"});
  EXPECT_EQ(afterEnter, "");
  EXPECT_EQ(history, "2*SIN(30)");
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(recalled, "2*SIN(30)");
}

TEST_F(CalculatorScenarioTest, ADoubleClickedResultGoesWhereTheCaretWasWhenTheBoxLostTheFocus) {
  std::string text;
  std::pair<int, int> caret;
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
  script.Then([&] { PostMessage(dialog.m_hWnd, WM_COMMAND, kShowAbout); })
      .Then([&] { hiddenAtFirst = !dialog.m_pAbout->GetDlgItem(1019)->IsWindowVisible(); })
      .Type("zaz")
      .Then([&] {
        HWND button = dialog.m_pAbout->GetDlgItem(1019)->m_hWnd;
        shown = IsWindowVisible(button) != FALSE;
        GetClientRect(button, &picture);
        drawn = platform::WindowSystem::the().Find(button)->Picture();
      })
      .Press(VK_RETURN)
      .Then([&] { focusAfter = GetDlgCtrlID(GetFocus()); });
  Run();
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_TRUE(shown);
  EXPECT_EQ(picture, (RECT{0, 0, 44, 59}));
  EXPECT_EQ(drawn, (platform::Canvas{platform::BitmapDrawing{{0, 0}, LoadBitmap("MOTHU")}}));
  EXPECT_EQ(focusAfter, kExpression);
}

}  // namespace
}  // namespace test
