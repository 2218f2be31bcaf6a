/*
 * Drives the dialog framework through scripted input and checks what reaches the program's
 * classes: messages, commands and notifications, data exchange, reported exceptions, centring,
 * painting and bitmap buttons. CTestDialog logs what its handlers receive, and CRecordingListBox
 * plays the subclassed control with its own procedure slot. RunModal installs the script and
 * enters the modal loop, so what needs a live window is read in script steps, and most
 * expectations follow once the loop has ended. The application object is created before the
 * dialog, since its filter, its colours and its own command handlers take part.
 */
#include <algorithm>

#include "platform/core/Accelerators.h"
#include "platform/exceptions/CException.h"
#include "platform/framework/CBitmapButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Pictures.h"
#include "platform/resources/FrameworkStrings.h"
#include "platform/resources/ResourceRegistry.h"
#include "resources/ResourceIds.h"
#include "tests/platform/TestApplication.h"

namespace test {

// Stands outside the unnamed namespace because members of a class can be defined only in a
// namespace that encloses the class.
BEGIN_MESSAGE_MAP(HelpfulApplication, TestApplication)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

using FrameworkTest = HeadlessDesktop;

// A list box class of the program's kind: its own slot for the replaced procedure, and a handler
// of its own for the right button.
class CRecordingListBox : public CListBox {
 public:
  // Subclassing stores the procedure it replaces in the slot returned here; a test reads
  // m_pfnSuper to see that it is the built-in one.
  WNDPROC* GetSuperWndProcAddr() override { return &m_pfnSuper; }
  WNDPROC m_pfnSuper = nullptr;
  std::vector<CPoint> rightClicks;
  int destroyed = 0;
  // Starts as 1 so that the 0 expected later proves PostNcDestroy ran after the handle was
  // cleared.
  HWND handleAtDestruction = 1;

 protected:
  void OnRButtonDown(UINT flags, CPoint point) {
    rightClicks.push_back(point);
    CListBox::OnRButtonDown(flags, point);
  }
  void PostNcDestroy() override {
    ++destroyed;
    handleAtDestruction = m_hWnd;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingListBox, CListBox)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

// A calculator-like dialog on template 500 whose handlers record what reached them.
class CTestDialog : public CDialog {
 public:
  explicit CTestDialog(CWnd* parent = nullptr) : CDialog(IDD_CALCULATOR, parent) {}

  CComboBox m_cbOutput;
  CComboBox m_cbExpression;
  CRecordingListBox m_lbResults;
  CString m_strExpression;
  std::vector<std::string> log;
  std::function<void(const char*)> onEvent;
  ScriptedInput* script = nullptr;

  BOOL OnInitDialog() override {
    // The base class comes first: it fills the controls from the template and runs the data
    // exchange that attaches m_cbOutput and loads the expression.
    CDialog::OnInitDialog();
    m_lbResults.SubclassDlgItem(IDC_RESULTS, this);
    log.push_back("init");
    return TRUE;
  }

 protected:
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, IDC_OUTPUT, m_cbOutput);
    DDX_CBString(exchange, IDC_EXPRESSION, m_strExpression);
    // Has to follow the exchange of the same field directly: it checks the value just read, and on
    // a failure the focus returns to the control exchanged last.
    DDV_MaxChars(exchange, m_strExpression, 255);
  }
  void OnCancel() override {
    log.push_back("cancel");
    CDialog::OnCancel();
  }
  // The entry is logged before the callback runs, so whatever the callback triggers is logged
  // after it.
  void Happened(const char* what) {
    log.push_back(what);
    if (onEvent) onEvent(what);
  }
  void OnCalculate() { Happened("calculate"); }
  void OnSetfocusExpression() { Happened("setfocus"); }
  void OnDblclkResults() { Happened("dblclk"); }
  // Logs the distance from the first line's id, so the third line appears as "insert 2".
  void OnInsertLine(UINT id) { Happened(("insert " + std::to_string(id - ID_INSERT_LINE1)).c_str()); }
  // A minimized window draws its icon here instead of its usual content. The erase message paints
  // the background first, then the icon is centred on it; with a client area of 8 by 4 and an icon
  // of 8 by 4, both offsets are (0 + 1) / 2 = 0.
  void OnPaint() {
    if (!IsIconic()) {
      CDialog::OnPaint();
      return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    int iconWidth = GetSystemMetrics(SM_CXICON);
    int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    dc.DrawIcon((client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2, ::LoadIcon(IDI_CALCULATOR));
  }
  LRESULT OnThrow(WPARAM kind, LPARAM) {
    if (kind == 1) throw CFileException();
    throw CMemoryException();
  }
  void OnMatchBracket() { throw CFileException(); }
  void OnDestroy() {
    log.push_back("destroy");
    CDialog::OnDestroy();
  }
  HCURSOR OnQueryDragIcon() { return ::LoadIcon(IDI_CALCULATOR); }
  void OnSysCommand(UINT id, LPARAM lParam) {
    Happened("syscommand");
    CDialog::OnSysCommand(id, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

constexpr UINT kThrow = WM_USER + 40;

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_QUERYDRAGICON()
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(kThrow, OnThrow)
  ON_BN_CLICKED(IDC_CALCULATE, OnCalculate)
  ON_CBN_SETFOCUS(IDC_EXPRESSION, OnSetfocusExpression)
  ON_LBN_DBLCLK(IDC_RESULTS, OnDblclkResults)
  ON_COMMAND_RANGE(ID_INSERT_LINE1, ID_INSERT_LINE8, OnInsertLine)
  ON_COMMAND(ID_MATCH_BRACKET, OnMatchBracket)
END_MESSAGE_MAP()

int RunModal(CDialog& dialog, ScriptedInput& script) {
  // Must be set before DoModal, which takes its input from the script and does not return until
  // the dialog has ended.
  platform::WindowSystem::the().SetInputSource(&script);
  return dialog.DoModal();
}

// Message maps dispatch by message, by command id and by notification
TEST_F(FrameworkTest, MessageMapsDispatchByMessageCommandAndNotification) {
  TestApplication app;
  HACCEL keys = LoadAccelerators(IDR_CALCULATOR_KEYS);
  CTestDialog dialog;
  // TranslateAccelerator sends the command itself, so a key it recognises must not reach the
  // dialog as well; returning true stops it here. Ctrl+3 becomes the command logged as "insert 2".
  app.filter = [&](int, LPMSG message) {
    return message->message == WM_KEYDOWN && TranslateAccelerator(dialog.m_hWnd, keys, message);
  };
  ScriptedInput script;
  LRESULT dragIcon = 0;
  script.Type("1").Press(VK_RETURN).Press('3', Modifiers::Control).DoubleClick(IDC_RESULTS);
  script.Then([&] { dragIcon = dialog.SendMessage(WM_QUERYDRAGICON); }).Press(VK_ESCAPE);
  EXPECT_EQ(RunModal(dialog, script), IDCANCEL);
  // The initial focus on the expression accounts for "setfocus", and the double click on a list
  // without lines leaves no entry.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "setfocus", "calculate", "insert 2", "cancel", "destroy"}));
  EXPECT_EQ(dragIcon, reinterpret_cast<LRESULT>(LoadIcon(IDI_CALCULATOR)));
}

TEST_F(FrameworkTest, ADoubleClickOnALineIsTheListsNotification) {
  TestApplication app;
  CTestDialog dialog;
  ScriptedInput script;
  script.Then([&] { dialog.m_lbResults.AddString("2+3 = 5"); }).DoubleClickItem(IDC_RESULTS, 0).Press(VK_ESCAPE);
  RunModal(dialog, script);
  EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "dblclk"), 1);
}

TEST_F(FrameworkTest, WhatTheMapDoesNotHandleGetsTheWindowsOwnProcessing) {
  TestApplication app;
  CTestDialog dialog;
  bool iconic = false;
  ScriptedInput script;
  script.Event(platform::FrameCommand{SC_MINIMIZE}).Then([&] { iconic = dialog.IsIconic(); }).Press(VK_ESCAPE);
  RunModal(dialog, script);
  EXPECT_TRUE(iconic);
  EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "syscommand"), 1);
}

// The subclassed control and its object
TEST_F(FrameworkTest, ASubclassedListKeepsTheReplacedProcedureAndGetsItsRightClicks) {
  TestApplication app;
  CTestDialog dialog;
  WNDPROC kept = nullptr;
  CWnd* permanent = nullptr;
  std::vector<int> selectedBefore;
  std::vector<int> selectedAfter;
  ScriptedInput script;
  script
      .Then([&] {
        kept = dialog.m_lbResults.m_pfnSuper;
        permanent = CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_RESULTS)->m_hWnd);
        dialog.m_lbResults.AddString("a");
        dialog.m_lbResults.AddString("b");
      })
      .ClickItem(IDC_RESULTS, 1)
      .Then([&] { selectedBefore = {dialog.m_lbResults.GetSelCount(), dialog.m_lbResults.GetCaretIndex()}; })
      .RightClick(IDC_RESULTS)
      .Then([&] { selectedAfter = {dialog.m_lbResults.GetSelCount(), dialog.m_lbResults.GetCaretIndex()}; })
      .Press(VK_ESCAPE);
  RunModal(dialog, script);
  EXPECT_EQ(kept, platform::BuiltInWindowProcedure);
  EXPECT_EQ(permanent, &dialog.m_lbResults);
  // The middle of the list's 50 x 9 cells, in its client coordinates.
  EXPECT_EQ(dialog.m_lbResults.rightClicks, (std::vector<CPoint>{CPoint(25, 4)}));
  EXPECT_EQ(selectedAfter, selectedBefore);
  // The window went with the dialog: the object was detached before PostNcDestroy.
  EXPECT_EQ(dialog.m_lbResults.destroyed, 1);
  EXPECT_EQ(dialog.m_lbResults.handleAtDestruction, 0u);
  EXPECT_EQ(dialog.m_lbResults.m_hWnd, 0u);
}

TEST_F(FrameworkTest, FromHandleMakesAnObjectForAWindowWithoutOneUntilTheWindowGoes) {
  TestApplication app;
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND button = calculator.Item(IDC_CALCULATE);
  EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
  // No object belongs to the button yet, so FromHandle makes one and returns the same one on the
  // next call. It does not count as permanent, which is why FromHandlePermanent still finds
  // nothing.
  CWnd* made = CWnd::FromHandle(button);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_hWnd, button);
  EXPECT_EQ(CWnd::FromHandle(button), made);
  EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
  CWnd attached;
  // SubclassWindow enters a permanent object, which FromHandle then prefers to the one it made. A
  // window has room for one such object, so the next attempt with another CWnd fails.
  EXPECT_TRUE(attached.SubclassWindow(button));
  EXPECT_EQ(CWnd::FromHandle(button), &attached);
  EXPECT_FALSE(CWnd().SubclassWindow(button));
  // Destroying the dialog destroys its button too, which detaches the object and empties the entry
  // for the handle.
  DestroyWindow(dialog);
  EXPECT_EQ(CWnd::FromHandle(button), nullptr);
  EXPECT_EQ(attached.m_hWnd, 0u);
  EXPECT_EQ(CWnd::FromHandle(0), nullptr);
}

// Commands that the dialog does not handle go to its owner and then to the application
TEST_F(FrameworkTest, UnhandledCommandsFrom0x8000To0xEFFFGoToTheOwnerThenTheApplication) {
  HelpfulApplication app;
  CTestDialog owner;
  // Built without a parent; commands still find the owner, which is made the application's main
  // window before the box opens.
  CDialog inner(IDD_ABOUTBOX);
  std::vector<int> requests;
  ScriptedInput script;
  script
      .Then([&] {
        app.m_pMainWnd = &owner;
        // Enter runs calculate, whose callback opens the inner box. The script then goes on inside
        // the nested modal loop until the second Enter closes the box, and Escape ends the owner.
        owner.onEvent = [&](const char* what) {
          if (std::string(what) == "calculate") inner.DoModal();
        };
      })
      .Press(VK_RETURN)
      .Then([&] {
        HWND box = GetActiveWindow();
        SendMessage(box, WM_COMMAND, ID_INSERT_LINE3);         // the owner's "insert 3"
        SendMessage(box, WM_COMMAND, ID_HELP);       // the application's help
        SendMessage(box, WM_COMMAND, IDC_CALCULATE);    // below 0x8000: not passed on
        SendMessage(box, WM_COMMAND, 0xF000);        // a system command: not passed on
        requests.push_back(app.helpRequests);
      })
      .Press(VK_RETURN)
      .Press(VK_ESCAPE);
  RunModal(owner, script);
  EXPECT_EQ(requests, std::vector<int>{1});
  // The second "setfocus" comes from the focus returning when the box closes. There is a single
  // "calculate", from the first Enter, since the id sent to the box was not passed on.
  EXPECT_EQ(owner.log,
            (std::vector<std::string>{"init", "setfocus", "calculate", "insert 2", "setfocus", "cancel", "destroy"}));
}

TEST_F(FrameworkTest, TheHelpButtonIsShownOnlyWhenSomethingHandlesHelp) {
  struct Row {
    const char* id;
    bool helpful;
    bool shown;
  };
  const Row rows[] = {{"handled", true, true}, {"not-handled", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    std::unique_ptr<TestApplication> app =
        row.helpful ? std::make_unique<HelpfulApplication>() : std::make_unique<TestApplication>();
    CTestDialog dialog;
    // Starts as the opposite of the expected value, so the row fails if the step does not run.
    bool shown = !row.shown;
    ScriptedInput script;
    script.Then([&] { shown = dialog.GetDlgItem(ID_HELP)->IsWindowVisible(); });
    RunModal(dialog, script);
    EXPECT_EQ(shown, row.shown);
  }
}

// The hook that the application object installs
TEST_F(FrameworkTest, TheApplicationsFilterSeesTheDialogsMessagesAndMayConsumeThem) {
  TestApplication app;
  std::vector<int> codes;
  app.filter = [&](int code, LPMSG message) {
    codes.push_back(code);
    // Enter is consumed and so does not press the default button; Escape passes and closes the
    // dialog.
    return message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
  };
  CTestDialog dialog;
  ScriptedInput script;
  script.Press(VK_RETURN).Press(VK_ESCAPE);
  EXPECT_EQ(RunModal(dialog, script), IDCANCEL);
  EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "calculate"), 0);
  // Needed because all_of is true for an empty list.
  EXPECT_FALSE(codes.empty());
  EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == MSGF_DIALOGBOX; }));
}

// Data exchange
TEST_F(FrameworkTest, DataExchangeAttachesLoadsAndSaves) {
  TestApplication app;
  CTestDialog dialog;
  dialog.m_strExpression = "1+1";
  CWnd* outputObject = nullptr;
  int outputItems = 0;
  std::string loaded;
  BOOL saved = FALSE;
  std::vector<ShownMessage> shown;
  ScriptedInput script;
  script.Then([&] {
          outputObject = CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_OUTPUT)->m_hWnd);
          outputItems = dialog.m_cbOutput.GetCount();
          loaded = WindowText(dialog.GetDlgItem(IDC_EXPRESSION)->m_hWnd);
        })
      .Type("2*3")
      .Then([&] { saved = dialog.UpdateData(TRUE); });
  AnswerMessageBox(script, shown).Press(VK_ESCAPE);
  RunModal(dialog, script);
  EXPECT_EQ(outputObject, &dialog.m_cbOutput);
  // The framework filled the drop-down list from the template before loading.
  EXPECT_EQ(outputItems, 4);
  EXPECT_EQ(loaded, "1+1");
  EXPECT_TRUE(saved);
  EXPECT_EQ(dialog.m_strExpression, "2*3");
  EXPECT_TRUE(shown.empty());
}

TEST_F(FrameworkTest, MaxCharsRefusesALongerTextWithItsMessageAndGivesTheFocusBack) {
  struct Row {
    const char* id;
    int length;
    BOOL saved;
    std::size_t messages;
  };
  // 255 is the limit handed to DDV_MaxChars: that length still saves without a message, and 256
  // fails with one.
  const Row rows[] = {{"at-the-limit", 255, TRUE, 0}, {"one-more", 256, FALSE, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    TestApplication app;
    CTestDialog dialog;
    BOOL saved = -1;
    int focus = 0;
    std::vector<ShownMessage> shown;
    ScriptedInput script;
    // Tab takes the focus off the expression first; otherwise finding it there afterwards would
    // not show that the failed check put it back.
    script.Type(std::string(static_cast<std::size_t>(row.length), '1'))
        .Press(VK_TAB)
        .Then([&] {
          saved = dialog.UpdateData(TRUE);
          focus = GetDlgCtrlID(GetFocus());
        });
    AnswerMessageBox(script, shown).Press(VK_ESCAPE);
    RunModal(dialog, script);
    EXPECT_EQ(saved, row.saved);
    ASSERT_EQ(shown.size(), row.messages);
    if (row.messages == 0) continue;
    EXPECT_EQ(shown[0], (ShownMessage{"Please enter no more than 255 characters.", "Reckoner", MB_ICONEXCLAMATION}));
    EXPECT_EQ(focus, IDC_EXPRESSION);
  }
}

// An exception that leaves a handler is reported, and the program goes on
TEST_F(FrameworkTest, AnExceptionLeavingAHandlerIsReportedByWhatItInterrupted) {
  struct Row {
    const char* id;
    std::function<void(HWND dialog)> send;
    const char* message;
  };
  // The text depends on the exception and on the message it interrupted. Lack of memory has its
  // own; a file error gives "Command failed." for a WM_COMMAND whose lParam is 0, and the internal
  // error for a command with a control handle or for a different message.
  const Row rows[] = {
      {"command-without-a-control", [](HWND d) { SendMessage(d, WM_COMMAND, ID_MATCH_BRACKET); }, "Command failed."},
      {"lack-of-memory", [](HWND d) { SendMessage(d, kThrow, 2); }, "Insufficient memory to perform operation."},
      {"file-error-in-a-message", [](HWND d) { SendMessage(d, kThrow, 1); }, "Internal application error."},
      {"command-of-a-control",
       [](HWND d) { SendMessage(d, WM_COMMAND, ID_MATCH_BRACKET, static_cast<LPARAM>(GetDlgItem(d, IDC_CALCULATE))); },
       "Internal application error."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    TestApplication app;
    CTestDialog dialog;
    std::vector<ShownMessage> shown;
    ScriptedInput script;
    script.Then([&] { row.send(dialog.m_hWnd); });
    AnswerMessageBox(script, shown).Press(VK_ESCAPE);
    EXPECT_EQ(RunModal(dialog, script), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<ShownMessage>{{row.message, "Reckoner", MB_ICONEXCLAMATION}}));
  }
}

TEST_F(FrameworkTest, AnAcceleratorCommandThatThrowsIsACommandThatFailed) {
  TestApplication app;
  HACCEL keys = LoadAccelerators(IDR_CALCULATOR_KEYS);
  CTestDialog dialog;
  app.filter = [&](int, LPMSG message) {
    return message->message == WM_KEYDOWN && TranslateAccelerator(dialog.m_hWnd, keys, message);
  };
  std::vector<ShownMessage> shown;
  ScriptedInput script;
  // Ctrl+B maps to the bracket command, whose handler throws. An accelerator command carries no
  // control handle, so the text is that of a failed command.
  script.Press('B', Modifiers::Control);
  AnswerMessageBox(script, shown).Press(VK_ESCAPE);
  EXPECT_EQ(RunModal(dialog, script), IDCANCEL);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Command failed.");
}

class CFailingDialog : public CDialog {
 public:
  CFailingDialog() : CDialog(IDD_CALCULATOR) {}
  BOOL OnInitDialog() override { throw CMemoryException(); }
};

TEST_F(FrameworkTest, AnExceptionInOnInitDialogEndsTheDialogWithMinusOne) {
  TestApplication app;
  CFailingDialog dialog;
  std::vector<ShownMessage> shown;
  ScriptedInput script;
  // No closing key follows, because the dialog ends by itself after the failure.
  AnswerMessageBox(script, shown);
  EXPECT_EQ(RunModal(dialog, script), -1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Insufficient memory to perform operation.");
}

// Placing and painting
TEST_F(FrameworkTest, CenterWindowCentresOverTheOwnerAndKeepsTheWindowOnTheScreen) {
  TestApplication app;
  RecordingDialog calculator;
  HWND owner = calculator.Create();
  HWND about = CreateDialogIndirectParam(*platform::FindDialogTemplate(IDD_ABOUTBOX), owner, nullptr, 0);
  CWnd* box = CWnd::FromHandle(about);
  struct Row {
    const char* id;
    POINT ownerAt;
    RECT expected;
  };
  // The About box is 56 x 13 cells with its frame, the calculator 69 x 19, the screen 80 x 25.
  const Row rows[] = {
      {"over-the-owner", {4, 2}, {10, 5, 66, 18}},
      {"kept-on-the-right", {40, 2}, {24, 5, 80, 18}},
      {"kept-on-the-top", {4, -10}, {10, 0, 66, 13}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    MoveWindow(owner, row.ownerAt.x, row.ownerAt.y, 69, 19, TRUE);
    // The offsets from the owner are (69 - 56) / 2 = 6 and (19 - 13) / 2 = 3, so an owner at 4, 2
    // puts the box at 10, 5. At 40, 2 the box would run from 46 to 102 and is pushed back to 24 to
    // end at 80; at 4, -10 its top of -7 becomes 0.
    box->CenterWindow();
    RECT placed;
    GetWindowRect(about, &placed);
    EXPECT_EQ(placed, row.expected);
  }
  // Without an owner the box is centred on the screen: (80 - 56) / 2 = 12 and (25 - 13) / 2 = 6.
  HWND alone = CreateDialogIndirectParam(*platform::FindDialogTemplate(IDD_ABOUTBOX), 0, nullptr, 0);
  CWnd::FromHandle(alone)->CenterWindow();
  RECT placed;
  GetWindowRect(alone, &placed);
  EXPECT_EQ(placed, (RECT{12, 6, 68, 19}));
}

TEST_F(FrameworkTest, AMinimizedDialogPaintsItsIconOnTheDialogColour) {
  TestApplication app;
  app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  CTestDialog dialog;
  // Copied while the window is minimized, since the window is gone once RunModal returns.
  platform::Canvas picture;
  ScriptedInput script;
  script.Event(platform::FrameCommand{SC_MINIMIZE})
      .Then([&] { picture = platform::WindowSystem::the().Find(dialog.m_hWnd)->Picture(); })
      .Press(VK_ESCAPE);
  RunModal(dialog, script);
  // The icon area is the client area of a minimized window: 8 x 4 cells for an 8 x 4 icon.
  EXPECT_EQ(picture, (platform::Canvas{platform::FillDrawing{{0, 0, 8, 4}, RGB(192, 192, 192)},
                                      platform::IconDrawing{{0, 0}, LoadIcon(IDI_CALCULATOR)}}));
  EXPECT_EQ(platform::WindowSystem::the().Colors().text, RGB(0, 0, 0));
}

TEST_F(FrameworkTest, AClientContextMeasuresInTheFontSelectedIntoIt) {
  TestApplication app;
  RecordingDialog calculator;
  CWnd* dialog = CWnd::FromHandle(calculator.Create());
  CClientDC dc(dialog);
  dc.SetMapMode(MM_TEXT);
  LOGFONT description;
  // Eight points, at 72 to the inch, in the resolution of the device; the minus sign asks for
  // character height rather than cell height.
  description.lfHeight = -MulDiv(8, dc.GetDeviceCaps(LOGPIXELSY), 72);
  description.lfWeight = FW_BOLD;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&description));
  CFont* previous = dc.SelectObject(&font);
  ASSERT_NE(previous, nullptr);
  CSize size = dc.GetTextExtent("2+3 = 50", 9);
  dc.LPtoDP(&size);
  EXPECT_EQ(size.cx, 8);
  // Putting the old font back returns the one selected until then, which is compared by its
  // handle. It also releases the font from the context, as font is destroyed before dc.
  EXPECT_EQ(dc.SelectObject(previous)->m_hObject, font.m_hObject);
}

// The bitmap button of AutoLoad
const resources::ControlTemplate kPictureControls[] = {
    {resources::ControlClass::Button, IDCANCEL, "Cancel", 40, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {resources::ControlClass::Button, 20, "MOTH", 4, 4, 20, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
    {resources::ControlClass::Button, 21, "NONE", 4, 24, 20, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
};
const resources::DialogTemplate kPictures{WS_POPUP, 0, 0, 100, 50, "", 8, "", kPictureControls};

class CPictureDialog : public CDialog {
 public:
  CPictureDialog() : CDialog(kPictures) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // AutoLoad needs the controls to exist, so the base class runs first. It finds bitmaps by the
    // button's caption: "MOTH" leads to "MOTHU", while "NONE" has none and yields FALSE.
    loaded = {m_btnMoth.AutoLoad(20, this), m_btnNone.AutoLoad(21, this)};
    return TRUE;
  }
  CBitmapButton m_btnMoth;
  CBitmapButton m_btnNone;
  std::vector<BOOL> loaded;
};

TEST_F(FrameworkTest, AutoLoadSizesTheButtonToItsBitmapAndDrawsItInEveryState) {
  TestApplication app;
  CPictureDialog dialog;
  std::vector<platform::Canvas> moth;
  RECT mothSize{};
  RECT noneSize{};
  // Starts with one drawing, so an empty picture later really came from the button.
  platform::Canvas none = {platform::FillDrawing{}};
  // Runs in four states in turn: without the focus, focused by Tab, pressed by the held space bar,
  // and disabled.
  auto record = [&] { moth.push_back(platform::WindowSystem::the().Find(dialog.m_btnMoth.m_hWnd)->Picture()); };
  ScriptedInput script;
  script.Then([&] {
          dialog.m_btnMoth.GetClientRect(&mothSize);
          dialog.m_btnNone.GetClientRect(&noneSize);
          none = platform::WindowSystem::the().Find(dialog.m_btnNone.m_hWnd)->Picture();
        })
      .Then(record)
      .Press(VK_TAB)
      .Then(record)
      .KeyDown(VK_SPACE)
      .Then(record)
      .KeyUp(VK_SPACE)
      .Then([&] { dialog.m_btnMoth.EnableWindow(FALSE); })
      .Then(record)
      .Press(VK_ESCAPE);
  RunModal(dialog, script);
  EXPECT_EQ(dialog.loaded, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(mothSize, (RECT{0, 0, 44, 59}));
  // Without a bitmap the size from the template stays: 20 by 16 dialog units, at 4 units to a cell
  // across and 8 down, are 5 by 2.
  EXPECT_EQ(noneSize, (RECT{0, 0, 5, 2}));
  EXPECT_TRUE(none.empty());
  // No bitmaps for pressed, focused or disabled: the normal one stands in for them.
  const platform::Canvas normal{platform::BitmapDrawing{{0, 0}, LoadBitmap("MOTHU")}};
  EXPECT_EQ(moth, (std::vector<platform::Canvas>{normal, normal, normal, normal}));
}

}  // namespace
}  // namespace test
