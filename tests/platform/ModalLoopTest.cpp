/*
 * Tests how modal dialog loops pass messages through the filter hook, translate and dispatch them,
 * and end. Most tests install a hook or a dialog procedure, script the input, run the dialog to
 * its end and then compare what was recorded with the dialog's result. Script steps given as
 * functions run inside the loop, between the input events, while the dialog's controls exist to be
 * read or changed. The last test lets one script run on across two nested loops.
 */
#include <algorithm>

#include "platform/core/MessageFilter.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"
#include "tests/platform/MessageLog.h"

namespace test {
namespace {

// The hook for one test, removed at its end.
class ModalLoopTest : public HeadlessDesktop {
 protected:
  // Several hooks hold references to the locals of the test body, which are gone by now, so the
  // hook is cleared before the base fixture does its own work.
  void TearDown() override {
    platform::SetMessageFilterHook(nullptr);
    HeadlessDesktop::TearDown();
  }
};

bool IsKeyboardMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP || message == WM_SYSCHAR;
}

// The hook sees every message of the loop first
TEST_F(ModalLoopTest, TheHookSeesEveryMessageBeforeItIsDispatched) {
  std::vector<MSG> hooked;
  std::vector<int> codes;
  platform::SetMessageFilterHook([&](int code, MSG* message) {
    hooked.push_back(*message);
    codes.push_back(code);
    // FALSE lets the loop go on with the message; TRUE would end its handling here, as the next
    // test shows.
    return FALSE;
  });
  RecordingDialog dialog;
  MessageLog log;
  ScriptedInput script;
  // Attaching is the first step, so the log is in place before the first key reaches the control.
  script.Then([&] { log.Attach(dialog.Item(IDC_EXPRESSION)); }).Type("1+2").Press(VK_LEFT, Modifiers::Shift);
  dialog.Run(script);

  std::vector<MSG> dispatched;
  for (const MSG& message : log.All()) {
    if (IsKeyboardMessage(message.message)) dispatched.push_back(message);
  }
  std::vector<MSG> hookedKeys;
  std::copy_if(hooked.begin(), hooked.end(), std::back_inserter(hookedKeys),
               [](const MSG& message) { return IsKeyboardMessage(message.message); });
  // Three characters (key down, character, key up) and Shift+Left (two downs, two ups).
  ASSERT_EQ(dispatched.size(), 13u);
  // Asserted rather than expected, because the loop below uses one index for both lists.
  ASSERT_EQ(hookedKeys.size(), dispatched.size());
  for (std::size_t index = 0; index < dispatched.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(hookedKeys[index].message, dispatched[index].message);
    EXPECT_EQ(hookedKeys[index].wParam, dispatched[index].wParam);
  }
  EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == MSGF_DIALOGBOX; }));
  // The hook is not limited to input: painting passes through it too.
  EXPECT_TRUE(std::any_of(hooked.begin(), hooked.end(), [](const MSG& message) { return message.message == WM_PAINT; }));
}

// Only the key down of x is consumed, yet its character is missing from the text as well, since
// characters are made by translating key downs that got past the hook.
TEST_F(ModalLoopTest, AConsumedKeyIsNeitherTranslatedNorDispatched) {
  platform::SetMessageFilterHook([](int, MSG* message) {
    // The virtual key code of a letter is its capital, so 'X' also matches a small x.
    return message->message == WM_KEYDOWN && message->wParam == 'X' ? TRUE : FALSE;
  });
  RecordingDialog dialog;
  MessageLog log;
  std::string text;
  ScriptedInput script;
  script.Then([&] { log.Attach(dialog.Item(IDC_EXPRESSION)); }).Type("axb").Then([&] {
    text = WindowText(dialog.Item(IDC_EXPRESSION));
  });
  dialog.Run(script);
  EXPECT_EQ(text, "ab");
  for (const MSG& message : log.Received(dialog.Item(IDC_EXPRESSION), {WM_KEYDOWN})) EXPECT_NE(message.wParam, 'X');
}

// A message rewritten in place is the one that goes on
TEST_F(ModalLoopTest, ARewrittenMessageIsTheOneTranslatedAndDispatched) {
  // A change made by the hook, the keys to send and the text the control must hold afterwards.
  struct Row {
    const char* id;
    std::function<void(MSG&)> rewrite;
    std::function<void(ScriptedInput&)> keys;
    std::string text;
  };
  const Row rows[] = {
      {"character",
       [](MSG& m) {
         // The character is changed after translation, so "abc" arrives as "zbc".
         if (m.message == WM_CHAR && m.wParam == 'a') m.wParam = 'z';
       },
       [](ScriptedInput& s) { s.Type("abc"); }, "zbc"},
      {"key-for-the-control",
       [](MSG& m) {
         // Both presses of Down arrive as Up, which takes the selection from item 2 to 1 and then
         // to 0.
         if (m.message == WM_KEYDOWN && m.wParam == VK_DOWN) m.wParam = VK_UP;
       },
       [](ScriptedInput& s) { s.Press(VK_DOWN).Press(VK_DOWN); }, "0"},
      {"character-of-a-rewritten-key",
       [](MSG& m) {
         // Bits 16 to 23 of lParam are replaced while wParam still says Q. Translation takes the
         // character from those bits, so the key typed as q gives "w".
         if (m.message == WM_KEYDOWN && m.wParam == 'Q') m.lParam = (m.lParam & ~LPARAM{0xFF0000}) | ('w' << 16);
       },
       [](ScriptedInput& s) { s.Type("q"); }, "w"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // The fixture sets up once for the whole test, so each row resets the window system itself.
    platform::WindowSystem::the().Reset();
    platform::SetMessageFilterHook([&](int, MSG* message) {
      row.rewrite(*message);
      return FALSE;
    });
    RecordingDialog dialog;
    std::string text;
    ScriptedInput script;
    script.Then([&] {
      // A history in which Up from the third item goes back to the first in two steps.
      AddItems(dialog.Item(IDC_EXPRESSION), CB_ADDSTRING, {"0", "1", "2"});
      SendMessage(dialog.Item(IDC_EXPRESSION), CB_SETCURSEL, 2);
      // Empties the text that the selection filled in, so that the rows that type start from
      // nothing; the selected item remains the place from which Up counts.
      SetWindowText(dialog.Item(IDC_EXPRESSION), "");
    });
    row.keys(script);
    script.Then([&] { text = WindowText(dialog.Item(IDC_EXPRESSION)); });
    dialog.Run(script);
    EXPECT_EQ(text, row.text);
  }
}

// Return would press the calculate button. Rewritten to Escape it must cancel the dialog instead,
// and no notification from that button may have been recorded.
TEST_F(ModalLoopTest, TheDialogManagerHandlesTheRewrittenKey) {
  platform::SetMessageFilterHook([](int, MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) message->wParam = VK_ESCAPE;
    return FALSE;
  });
  RecordingDialog dialog;
  ScriptedInput script;
  script.Type("1").Press(VK_RETURN);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  EXPECT_EQ(dialog.Notifications(IDC_CALCULATE), std::vector<WORD>{});
}

// How a modal loop ends
TEST_F(ModalLoopTest, TheEndOfTheInputEndsTheLoopWithMinusOneAndDestroysTheDialog) {
  RecordingDialog dialog;
  ScriptedInput script;
  script.Type("unfinished");
  // No key in the script closes the dialog, so the loop runs out of input while the dialog is
  // still open.
  EXPECT_EQ(dialog.Run(script), -1);
  EXPECT_FALSE(IsWindow(dialog.Handle()));
  EXPECT_TRUE(platform::WindowSystem::the().TopLevelWindows().empty());
}

// Input that has ended once and, if it were asked again, would close the dialog with Escape.
class EndsOnce final : public platform::InputSource {
 public:
  std::optional<platform::InputEvent> NextEvent() override {
    if (m_asked++ == 0) return std::nullopt;
    return platform::KeyPress{VK_ESCAPE, '\x1B'};
  }
  int Asked() const { return m_asked; }

 private:
  int m_asked = 0;
};

// Two loops run one after the other on the same source, and the source is asked once in all. A
// second question would raise the count to 2 and bring the Escape.
TEST_F(ModalLoopTest, ALoopStartedAfterTheEndOfTheInputEndsAtOnceWithoutAskingAgain) {
  EndsOnce input;
  platform::WindowSystem::the().SetInputSource(&input);
  EXPECT_EQ(DialogBoxIndirectParam(Calculator(), 0, nullptr, 0), -1);
  EXPECT_EQ(DialogBoxIndirectParam(Calculator(), 0, nullptr, 0), -1);
  EXPECT_EQ(input.Asked(), 1);
}

// The 7 can be told from the -1 of a loop that ran out of input.
BOOL EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) EndDialog(dialog, 7);
  return FALSE;
}

TEST_F(ModalLoopTest, EndDialogDuringInitializationEndsBeforeTheLoopRuns) {
  ScriptedInput script;
  bool ran = false;
  // This step runs only if a loop asks the script for input, so the flag shows whether one did.
  script.Then([&] { ran = true; });
  platform::WindowSystem::the().SetInputSource(&script);
  EXPECT_EQ(DialogBoxIndirectParam(Calculator(), 0, EndAtOnce, 0), 7);
  EXPECT_FALSE(ran);
}

TEST_F(ModalLoopTest, DestroyingTheDialogEndsItsLoop) {
  RecordingDialog dialog;
  bool ranOn = false;
  ScriptedInput script;
  // The dialog goes without EndDialog, so there is no result to return but -1, and the second step
  // must stay unasked.
  script.Then([&] { DestroyWindow(dialog.Handle()); }).Then([&] { ranOn = true; });
  EXPECT_EQ(dialog.Run(script), -1);
  EXPECT_FALSE(ranOn);
}

// A modal loop inside a modal loop: a dialog that its owner's handler runs
const resources::ControlTemplate kInnerControls[] = {
    {resources::ControlClass::Button, IDOK, "OK", 4, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
// Small, so that part of the owner stays uncovered for the nested test to click on.
const resources::DialogTemplate kInner{WS_POPUP | WS_CAPTION, 0, 0, 60, 30, "Inner", 8, "", kInnerControls};

BOOL Inner(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDOK) EndDialog(dialog, IDOK);
  // TRUE for WM_INITDIALOG leaves the first focus to the dialog manager, which is how Return
  // reaches the button.
  return message == WM_INITDIALOG;
}

// A dialog procedure is a plain function and captures nothing, so the outer window and the inner
// result are left here for the test.
HWND g_outer = 0;
int g_innerResult = 0;
// The inner dialog runs inside the handling of WM_COMMAND, so the outer loop stands still until
// the inner one has ended.
BOOL Outer(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) g_outer = dialog;
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDC_CALCULATE)
    g_innerResult = DialogBoxIndirectParam(kInner, dialog, Inner, 0);
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return message == WM_INITDIALOG;
}

// The outer loop takes the 5 and the Return that opens the inner dialog. The inner loop takes the
// next step, the click and the second Return, which ends it. The outer loop then takes the focus
// check and Escape. The key downs are thus outer, outer, inner, outer.
TEST_F(ModalLoopTest, ANestedDialogDisablesItsOwnerAndGivesTheFocusBack) {
  std::vector<bool> keyDownsInOuter;
  platform::SetMessageFilterHook([&](int, MSG* message) {
    // The focused control is a child of the dialog whose loop is running, so its parent tells the
    // two loops apart.
    if (message->message == WM_KEYDOWN) keyDownsInOuter.push_back(GetParent(message->hwnd) == g_outer);
    return FALSE;
  });
  // Both values start as the failing answer, so a step that does not run fails the test.
  bool ownerEnabledDuring = true;
  std::size_t commandsBefore = 0;
  int focusAfter = 0;
  ScriptedInput script;
  script.Type("5")
      .Press(VK_RETURN)
      .Then([&] {
        ownerEnabledDuring = IsWindowEnabled(g_outer) != FALSE;
        // A click on the owner's Exit button, which the inner dialog does not cover.
        RECT exit;
        GetWindowRect(GetDlgItem(g_outer, IDCANCEL), &exit);
        // The right edge of a RECT lies outside it, so right - 1 is the last column that still
        // belongs to the button.
        POINT point{exit.right - 1, exit.top};
        script.Event(platform::MousePress{platform::MouseButton::Left, point});
        script.Event(platform::MouseRelease{platform::MouseButton::Left, point});
        // Holds 1 if the owner still exists after the click, 0 if the click closed it.
        script.Then([&] { commandsBefore = IsWindow(g_outer) ? 1 : 0; });
        script.Press(VK_RETURN);
        script.Then([&] { focusAfter = GetDlgCtrlID(GetFocus()); });
        script.Press(VK_ESCAPE);
      });
  platform::WindowSystem::the().SetInputSource(&script);
  EXPECT_EQ(DialogBoxIndirectParam(Calculator(), 0, Outer, 0), IDCANCEL);
  EXPECT_FALSE(ownerEnabledDuring);
  // The click on the disabled owner did not end it.
  EXPECT_EQ(commandsBefore, 1u);
  EXPECT_EQ(g_innerResult, IDOK);
  EXPECT_EQ(focusAfter, IDC_EXPRESSION);
  // The keys of both loops went through the hook.
  EXPECT_EQ(keyDownsInOuter, (std::vector<bool>{true, true, false, true}));
}

}  // namespace
}  // namespace test
