/*
 * Checks a windowing layer that has Win32-style calls: window trees, focus, visibility, geometry,
 * key messages, queue limits and subclassing. Most tests create a RecordingDialog, call the
 * functions on its handles and, where messages matter, attach a MessageLog first. Tests of input
 * line up steps in a ScriptedInput and pass it to Run, so their lambdas execute during the run and
 * leave results in locals that are checked afterwards. A message filter hook captures such locals
 * by reference, so each test that sets one clears it before returning.
 */
#include <algorithm>

#include "platform/core/MessageFilter.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"
#include "tests/platform/MessageLog.h"

namespace test {
namespace {

using WindowTreeTest = HeadlessDesktop;

// Reduces the records to their message numbers, keeping order and repeats, so that a whole
// sequence can be compared at once.
std::vector<UINT> Messages(const std::vector<MSG>& received) {
  std::vector<UINT> messages;
  for (const MSG& message : received) messages.push_back(message.message);
  return messages;
}

// The parent and child tree
TEST_F(WindowTreeTest, IsChildLooksAtEveryGenerationAndOnlyDownwards) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND box = calculator.Item(IDC_EXPRESSION);
  EXPECT_TRUE(IsChild(dialog, box));
  EXPECT_FALSE(IsChild(box, dialog));
  EXPECT_FALSE(IsChild(dialog, dialog));
  // The dialog's own parent reads as 0, yet 0 does not count as the ancestor of its tree.
  EXPECT_FALSE(IsChild(0, box));
  EXPECT_EQ(GetParent(box), dialog);
  EXPECT_EQ(GetParent(dialog), 0u);
  // For a dialog the second argument names the owner, not a parent. The new window is therefore
  // found through GW_OWNER and stays outside the child tree.
  HWND other = CreateDialogIndirectParam(Calculator(), dialog, nullptr, 0);
  EXPECT_FALSE(IsChild(dialog, other));
  EXPECT_EQ(GetWindow(other, GW_OWNER), dialog);
}

TEST_F(WindowTreeTest, DestroyingAWindowDestroysItsChildrenAndOwnedWindowsFirstAndForgetsTheirHandles) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND owned = CreateDialogIndirectParam(Calculator(), dialog, nullptr, 0);
  HWND box = calculator.Item(IDC_EXPRESSION);
  MessageLog log;
  // One log serves all three windows, so the order of messages between windows can be checked and
  // not just the order within each.
  log.Attach(dialog);
  log.Attach(box);
  log.Attach(owned);
  DestroyWindow(dialog);
  std::vector<std::pair<HWND, UINT>> order;
  for (const MSG& message : log.All()) {
    if (message.message == WM_DESTROY || message.message == WM_NCDESTROY) order.push_back({message.hwnd, message.message});
  }
  // The owned window is finished before the dialog hears anything. Then WM_DESTROY travels from
  // parent to child and WM_NCDESTROY from child to parent, so the dialog's last message comes when
  // its child is already gone.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{owned, WM_DESTROY},
                                                       {owned, WM_NCDESTROY},
                                                       {dialog, WM_DESTROY},
                                                       {box, WM_DESTROY},
                                                       {box, WM_NCDESTROY},
                                                       {dialog, WM_NCDESTROY}}));
  // A stale handle must be harmless: a send yields 0 and a post is refused.
  for (HWND gone : {dialog, box, owned}) {
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessage(gone, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(PostMessage(gone, WM_CLOSE));
  }
  // A new window never takes an old handle.
  HWND next = CreateDialogIndirectParam(Calculator(), 0, nullptr, 0);
  // Being greater than the largest of the three shows that the handle lies beyond them all, not
  // merely that it differs from one.
  EXPECT_GT(next, std::max({dialog, box, owned}));
}

// Destroys the parent, and with it the window whose message is being handled. The call to
// DefWindowProc then passes a handle that is already dead, which it has to tolerate.
LRESULT DestroyOnSetText(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) DestroyWindow(GetParent(window));
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowTreeTest, AWindowProcedureMayDestroyItsOwnWindowWhileHandlingAMessage) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND label = GetWindow(dialog, GW_CHILD);
  SubclassWindow(label, DestroyOnSetText);
  // Setting the text sends WM_SETTEXT to the procedure above, so both windows are gone by the time
  // this call returns.
  SetWindowText(label, "gone");
  EXPECT_FALSE(IsWindow(label));
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(WindowTreeTest, MessagesQueuedForAWindowThatGoesAreDropped) {
  std::vector<UINT> hooked;
  platform::SetMessageFilterHook([&](int, MSG* message) {
    if (message->message == WM_USER + 9) hooked.push_back(message->message);
    return FALSE;
  });
  RecordingDialog dialog;
  ScriptedInput script;
  // Both messages are in the queue before the first target is destroyed. Only the one for the
  // surviving window may reach the hook, hence a count of 1 and not 2.
  script.Then([&] {
    PostMessage(dialog.Item(IDC_RESULTS), WM_USER + 9);
    PostMessage(dialog.Item(IDC_OUTPUT), WM_USER + 9);
    DestroyWindow(dialog.Item(IDC_RESULTS));
  });
  dialog.Run(script);
  // The hook refers to the local vector, so it must not outlive this test.
  platform::SetMessageFilterHook(nullptr);
  EXPECT_EQ(hooked.size(), 1u);
}

// Focus
TEST_F(WindowTreeTest, SetFocusTellsTheLoserThenTheWinner) {
  RecordingDialog calculator;
  calculator.Create();
  HWND box = calculator.Item(IDC_EXPRESSION);
  HWND list = calculator.Item(IDC_RESULTS);
  // The checks below assume that the expression box starts with the focus, so the test stops here
  // if it does not.
  ASSERT_EQ(GetFocus(), box);
  MessageLog log;
  log.Attach(box);
  log.Attach(list);
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(list), box);
  std::vector<MSG> focus = log.Received(box, {WM_KILLFOCUS});
  std::vector<MSG> gained = log.Received(list, {WM_SETFOCUS});
  ASSERT_EQ(focus.size(), 1u);
  ASSERT_EQ(gained.size(), 1u);
  // Each message names the other party: WM_KILLFOCUS carries the window that gains the focus,
  // WM_SETFOCUS the one that loses it.
  EXPECT_EQ(focus[0].wParam, list);
  EXPECT_EQ(gained[0].wParam, box);
  EXPECT_LT(std::find_if(log.All().begin(), log.All().end(), [](const MSG& m) { return m.message == WM_KILLFOCUS; }),
            std::find_if(log.All().begin(), log.All().end(), [](const MSG& m) { return m.message == WM_SETFOCUS; }));
  EXPECT_EQ(GetFocus(), list);
  // Focus moves between children while the active window remains the top-level dialog.
  EXPECT_EQ(GetActiveWindow(), calculator.Handle());
}

TEST_F(WindowTreeTest, ADisabledWindowOrOneInADisabledWindowTakesNoFocus) {
  RecordingDialog calculator;
  calculator.Create();
  HWND box = calculator.Item(IDC_EXPRESSION);
  EnableWindow(calculator.Item(IDC_RESULTS), FALSE);
  EXPECT_EQ(SetFocus(calculator.Item(IDC_RESULTS)), 0u);
  // The output box itself is still enabled, so the refusal that follows comes from its disabled
  // parent.
  EnableWindow(calculator.Handle(), FALSE);
  EXPECT_EQ(SetFocus(calculator.Item(IDC_OUTPUT)), 0u);
  // A refused call leaves the focus where it was, even though the box now sits in a disabled
  // dialog.
  EXPECT_EQ(GetFocus(), box);
}

// Showing, hiding and enabling
TEST_F(WindowTreeTest, VisibilityCountsTheAncestorsAndEachChangeIsToldOnce) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND digits = calculator.Item(IDC_LINE_NUMBERS);
  MessageLog log;
  log.Attach(digits);
  // ShowWindow returns whether the window was visible before: false here, as it starts hidden, and
  // true for the repeated call.
  EXPECT_FALSE(ShowWindow(digits, SW_SHOWNORMAL));
  EXPECT_TRUE(ShowWindow(digits, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(digits));
  // Hiding the dialog makes the child invisible without touching the child's own state, so it
  // needs no call of its own to come back.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(digits));
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(ShowWindow(digits, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(digits));
  // EnableWindow returns whether the window was disabled before, so the three calls give false,
  // true, true.
  EXPECT_FALSE(EnableWindow(digits, FALSE));
  EXPECT_TRUE(EnableWindow(digits, FALSE));
  EXPECT_FALSE(IsWindowEnabled(digits));
  EXPECT_TRUE(EnableWindow(digits, TRUE));
  // Six calls on the child make four messages: shown, hidden, disabled, enabled. The repeated show
  // and repeated disable change nothing, and hiding or showing the dialog tells the child nothing.
  EXPECT_EQ(Messages(log.Received(digits, {WM_SHOWWINDOW, WM_ENABLE})),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW, WM_ENABLE, WM_ENABLE}));
}

TEST_F(WindowTreeTest, MinimizingMakesTheWindowIconicWithTheIconsSize) {
  RecordingDialog dialog;
  // Both flags start at the opposite of what is expected, so a step that never runs makes the test
  // fail.
  bool iconic = false;
  RECT client{};
  bool restored = true;
  ScriptedInput script;
  script.Event(platform::FrameCommand{SC_MINIMIZE})
      .Then([&] {
        // The state is read between the two frame commands, because the restore that follows would
        // undo it.
        iconic = IsIconic(dialog.Handle());
        GetClientRect(dialog.Handle(), &client);
      })
      .Event(platform::FrameCommand{SC_RESTORE})
      .Then([&] { restored = !IsIconic(dialog.Handle()); });
  dialog.Run(script);
  EXPECT_TRUE(iconic);
  EXPECT_EQ(client, (RECT{0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}));
  EXPECT_TRUE(restored);
}

// Text and rectangles
TEST_F(WindowTreeTest, WindowTextIsCutToTheBuffer) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  SetWindowText(dialog, "Reckoner - 2");
  // Room for four characters and the closing zero, so "Reckoner - 2" is cut to "Reck" while its
  // reported length stays 12.
  char small[5];
  EXPECT_EQ(GetWindowText(dialog, small, sizeof small), 4);
  EXPECT_STREQ(small, "Reck");
  EXPECT_EQ(GetWindowTextLength(dialog), 12);
  EXPECT_EQ(GetWindowText(dialog, small, 0), 0);
}

TEST_F(WindowTreeTest, MoveWindowPlacesTopLevelWindowsOnTheScreenAndChildrenInTheirParent) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  // MoveWindow takes a width and height, but the rectangle holds right and bottom edges: 3 + 69 =
  // 72 and 4 + 19 = 23.
  MoveWindow(dialog, 3, 4, 69, 19, TRUE);
  RECT window;
  GetWindowRect(dialog, &window);
  EXPECT_EQ(window, (RECT{3, 4, 72, 23}));
  HWND button = calculator.Item(IDC_CALCULATE);
  // The dialog's client area starts at column 3 + 1 = 4 and row 4 + 1 + 1 = 6. Position 10, 2
  // therefore lands at 14, 8, and a size of 5 by 1 ends at 19, 9.
  MoveWindow(button, 10, 2, 5, 1, TRUE);
  GetWindowRect(button, &window);
  // Inside the frame (one cell) and below the caption (one cell).
  EXPECT_EQ(window, (RECT{14, 8, 19, 9}));
  POINT point{15, 8};
  ScreenToClient(button, &point);
  EXPECT_EQ(point, (POINT{1, 0}));
  // The dialog covers this point too; the child on top of it has to win.
  EXPECT_EQ(WindowFromPoint({15, 8}), button);
}

// What the front end describes
TEST_F(WindowTreeTest, SystemMetricsComeFromTheFrontEnd) {
  platform::DeviceMetrics metrics;
  metrics.screen = {1280, 800};
  metrics.icon = {32, 32};
  metrics.captionHeight = 18;
  // The metrics have to be filled in before this call hands them over.
  platform::WindowSystem::the().Reset(metrics);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 18);
}

// Keys as the input gives them
TEST_F(WindowTreeTest, KeyStateFollowsTheInput) {
  RecordingDialog dialog;
  std::vector<bool> ctrlDown;
  // The top bit of the result marks a key that is down, which makes the signed value negative.
  auto record = [&] { ctrlDown.push_back(GetAsyncKeyState(VK_CONTROL) < 0); };
  ScriptedInput script;
  script.Then(record).KeyDown(VK_CONTROL).Then(record).KeyUp(VK_CONTROL).Then(record);
  dialog.Run(script);
  EXPECT_EQ(ctrlDown, (std::vector<bool>{false, true, false}));
}

TEST_F(WindowTreeTest, AltMakesSystemKeysUnlessCtrlIsDownToo) {
  std::vector<std::pair<UINT, WPARAM>> keys;
  platform::SetMessageFilterHook([&](int, MSG* message) {
    // The range also takes in WM_CHAR and WM_SYSCHAR, so the exact list below shows that these
    // keys produce no characters.
    if (message->message >= WM_KEYDOWN && message->message <= WM_SYSCHAR) keys.push_back({message->message, message->wParam});
    return FALSE;
  });
  RecordingDialog dialog;
  ScriptedInput script;
  // With Alt alone, its own press and release are system keys as well as those of the Down key.
  script.KeyDown(VK_MENU).KeyDown(VK_DOWN).KeyUp(VK_DOWN).KeyUp(VK_MENU);
  script.KeyDown(VK_CONTROL).KeyDown(VK_MENU).KeyUp(VK_MENU).KeyUp(VK_CONTROL);
  dialog.Run(script);
  platform::SetMessageFilterHook(nullptr);
  EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSKEYDOWN, VK_MENU},
                                                         {WM_SYSKEYDOWN, VK_DOWN},
                                                         {WM_SYSKEYUP, VK_DOWN},
                                                         {WM_SYSKEYUP, VK_MENU},
                                                         {WM_KEYDOWN, VK_CONTROL},
                                                         {WM_KEYDOWN, VK_MENU},
                                                         {WM_KEYUP, VK_MENU},
                                                         {WM_KEYUP, VK_CONTROL}}));
}

TEST_F(WindowTreeTest, AHeldKeyRepeatsWithItsWasDownBit) {
  std::vector<bool> wasDown;
  platform::SetMessageFilterHook([&](int, MSG* message) {
    if (message->message == WM_KEYDOWN) wasDown.push_back((message->lParam & kKeyWasDown) != 0);
    return FALSE;
  });
  RecordingDialog dialog;
  ScriptedInput script;
  // The second press comes without a release between, so it counts as a repeat. The release clears
  // the state and the third press is new again.
  script.KeyDown('Z').KeyDown('Z').KeyUp('Z').KeyDown('Z');
  dialog.Run(script);
  platform::SetMessageFilterHook(nullptr);
  EXPECT_EQ(wasDown, (std::vector<bool>{false, true, false}));
}

// Runaway programs
LRESULT SendsToItself(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Each level adds 1 to the answer of the send below it, so the final result counts the nested
  // calls.
  if (message == WM_USER + 1) return 1 + SendMessage(window, WM_USER + 1);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowTreeTest, AMessageThatSendsItselfEndsInsteadOfOverflowingTheStack) {
  RecordingDialog calculator;
  HWND label = GetWindow(calculator.Create(), GW_CHILD);
  SubclassWindow(label, SendsToItself);
  // The procedure ran 256 deep; the next send was cut off and returned 0.
  EXPECT_EQ(SendMessage(label, WM_USER + 1), 256);
}

TEST_F(WindowTreeTest, AFullQueueRefusesMoreMessages) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  // Counts accepted posts only. The limit of 100000 ends the loop should the queue never refuse.
  int posted = 0;
  while (PostMessage(dialog, WM_USER + 2) && posted < 100000) ++posted;
  EXPECT_EQ(posted, 65536);
}

// Subclassing
LRESULT Upper(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure has no parameter for the one it replaced, so Upper finds it here. It has to
// be set before the window gets its next message.
WNDPROC g_replaced = nullptr;
LRESULT Upper(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    // The text belongs to the sender, so a copy is changed. The copy lives until CallWindowProc
    // returns.
    std::string text = reinterpret_cast<LPCSTR>(lParam);
    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    return CallWindowProc(g_replaced, window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return CallWindowProc(g_replaced, window, message, wParam, lParam);
}

TEST_F(WindowTreeTest, ASubclassedWindowSeesItsMessagesFirstAndHandsThemOn) {
  RecordingDialog calculator;
  calculator.Create();
  HWND label = GetWindow(calculator.Handle(), GW_CHILD);
  WNDPROC original = GetWindowProc(label);
  g_replaced = SubclassWindow(label, Upper);
  EXPECT_EQ(g_replaced, original);
  EXPECT_EQ(GetWindowProc(label), Upper);
  // The new text passes through Upper and is stored by the original procedure, so reading it back
  // in capitals proves both parts. The ampersand and colon have no capitals and stay.
  SetWindowText(label, "&calculation:");
  EXPECT_EQ(WindowText(label), "&CALCULATION:");
}

}  // namespace
}  // namespace test
