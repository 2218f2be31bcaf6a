/*
 * Runs message boxes on a headless desktop and checks their answers, contents, placement and
 * clean-up. Ask creates an owner window, installs the script and blocks in the box's loop until a
 * button answers or the input runs out. While the box is up, script steps copy what it shows,
 * mostly through ShownNow, and the checks follow once Ask has returned. Ask creates its owner on
 * every call, so tests that call it in a loop reset the window system first.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/ButtonControl.h"
#include "platform/core/MessageFilter.h"
#include "platform/menus/SystemMenu.h"
#include "platform/messagebox/MessageBox.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::FindMessageBox;
using platform::MessageBoxIcon;
using platform::MessageBoxState;
using platform::WindowSystem;

class MessageBoxTest : public HeadlessDesktop {
 protected:
  // Hooks set by a test refer to its locals, which no longer exist here, so the hook goes before
  // the base class tears down.
  void TearDown() override {
    platform::SetMessageFilterHook(nullptr);
    HeadlessDesktop::TearDown();
  }

  // Asks over the calculator window, which stands open without a loop of its own, so that the
  // box's loop is the only one that takes the script.
  int Ask(ScriptedInput& script, UINT type, LPCSTR text = "Quit Reckoner?", LPCSTR caption = "Reckoner") {
    // Created but not run as a modal dialog. If it had its own loop, that loop could take script
    // steps meant for the box.
    m_owner.Create();
    WindowSystem::the().SetInputSource(&script);
    return MessageBox(m_owner.Handle(), text, caption, type);
  }

  // A member rather than a local of Ask, so that tests can still check its enabled state, focus
  // and position after the box has closed.
  RecordingDialog m_owner;
};

// The box being shown, with what it shows.
struct Shown {
  std::string caption;
  std::string text;
  // A copy that outlives the box. The window handles in it are stale once Ask returns, so texts
  // and rectangles must be read while the box is up.
  MessageBoxState state;
  std::vector<std::string> labels;
  std::vector<int> ids;
  int focus = 0;
  // Whether the first button has the default push-button kind, which is separate from having the
  // focus.
  bool firstLooksDefault = false;
};

// Must be called from a script step while the box is the active window, since it dereferences the
// box's state without a check. The text is filled in second because its window is known only from
// that state.
Shown ShownNow() {
  HWND box = GetActiveWindow();
  Shown shown{WindowText(box), "", *FindMessageBox(box), {}, {}, GetDlgCtrlID(GetFocus()), false};
  shown.text = WindowText(shown.state.text);
  for (HWND button : shown.state.buttons) {
    shown.labels.push_back(WindowText(button));
    shown.ids.push_back(GetDlgCtrlID(button));
  }
  shown.firstLooksDefault = platform::ButtonControl::KindOf(*WindowSystem::the().Find(shown.state.buttons[0])) ==
                            platform::ButtonKind::DefaultPush;
  return shown;
}

struct Key {
  UINT key;
  Modifiers modifiers = Modifiers::None;
};

// Each button set answered from the keyboard
TEST_F(MessageBoxTest, KeysAnswerEachButtonSet) {
  struct Row {
    const char* id;
    UINT type;
    std::vector<Key> keys;
    int answer;
  };
  // Focus starts on the first button; Tab and Shift+Tab wrap, so two Tabs in an OK/Cancel box
  // return to OK. Letters answer only for labels with an ampersand, which "OK" and "Cancel" lack.
  // A Yes/No box has no Cancel, so it ignores Escape and Alt+Space and waits for a real answer.
  const Row rows[] = {
      {"ok-enter", MB_OK, {{VK_RETURN}}, IDOK},
      {"ok-escape", MB_OK, {{VK_ESCAPE}}, IDOK},
      {"ok-letter-answers-nothing", MB_OK, {{'O'}, {'O', Modifiers::Alt}, {VK_RETURN}}, IDOK},
      {"ok-space", MB_OK, {{VK_SPACE}}, IDOK},
      {"okcancel-enter", MB_OKCANCEL, {{VK_RETURN}}, IDOK},
      {"okcancel-escape", MB_OKCANCEL, {{VK_ESCAPE}}, IDCANCEL},
      {"okcancel-tab-enter", MB_OKCANCEL, {{VK_TAB}, {VK_RETURN}}, IDCANCEL},
      {"okcancel-tab-wraps", MB_OKCANCEL, {{VK_TAB}, {VK_TAB}, {VK_RETURN}}, IDOK},
      {"okcancel-shift-tab-wraps", MB_OKCANCEL, {{VK_TAB, Modifiers::Shift}, {VK_RETURN}}, IDCANCEL},
      {"okcancel-letters-answer-nothing",
       MB_OKCANCEL | MB_ICONQUESTION,
       {{'C'}, {'C', Modifiers::Alt}, {VK_TAB}, {'O'}, {'O', Modifiers::Alt}, {VK_RETURN}},
       IDCANCEL},
      {"okcancel-system-close", MB_OKCANCEL, {{VK_SPACE, Modifiers::Alt}, {'C'}}, IDCANCEL},
      {"yesno-enter", MB_YESNO, {{VK_RETURN}}, IDYES},
      {"yesno-tab-enter", MB_YESNO, {{VK_TAB}, {VK_RETURN}}, IDNO},
      {"yesno-mnemonic-no", MB_YESNO, {{'N'}}, IDNO},
      {"yesno-mnemonic-yes", MB_YESNO, {{VK_TAB}, {'Y'}}, IDYES},
      {"yesno-ignores-escape", MB_YESNO, {{VK_ESCAPE}, {'N'}}, IDNO},
      {"yesno-has-no-system-menu", MB_YESNO, {{VK_SPACE, Modifiers::Alt}, {'C'}, {'Y'}}, IDYES},
      {"yesnocancel-enter", MB_YESNOCANCEL, {{VK_RETURN}}, IDYES},
      {"yesnocancel-tab-enter", MB_YESNOCANCEL, {{VK_TAB}, {VK_RETURN}}, IDNO},
      {"yesnocancel-tab-tab-enter", MB_YESNOCANCEL, {{VK_TAB}, {VK_TAB}, {VK_RETURN}}, IDCANCEL},
      {"yesnocancel-escape", MB_YESNOCANCEL, {{VK_ESCAPE}}, IDCANCEL},
      {"yesnocancel-mnemonic-no", MB_YESNOCANCEL, {{'N'}}, IDNO},
      {"yesnocancel-cancel-has-no-letter", MB_YESNOCANCEL, {{'C'}, {'C', Modifiers::Alt}, {'Y'}}, IDYES},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Removes the previous row's windows, because Ask creates the owner anew.
    WindowSystem::the().Reset();
    ScriptedInput script;
    for (const Key& key : row.keys) script.Press(key.key, key.modifiers);
    EXPECT_EQ(Ask(script, row.type), row.answer);
    // The answer alone can't prove that a key was ignored: an OK box gives IDOK for a letter as
    // well as for Enter. If an earlier key had answered, later keys would be left in the script
    // and this check would fail.
    EXPECT_TRUE(script.IsFinished()) << "answered by the last key";
  }
}

TEST_F(MessageBoxTest, ClickingAButtonAnswersWithIt) {
  ScriptedInput script;
  // Clicks the middle button, which has neither the initial focus nor the default look, so the
  // answer can only come from the click.
  script.Click(IDNO);
  EXPECT_EQ(Ask(script, MB_YESNOCANCEL), IDNO);
}

// The icon: the one given, else the default of the button set
TEST_F(MessageBoxTest, TheIconIsTheGivenOneOrTheButtonSetsDefault) {
  struct Row {
    const char* id;
    UINT type;
    MessageBoxIcon icon;
    std::vector<std::string> labels;
    std::vector<int> ids;
    bool systemMenu;  // only a box that can be closed without an answer has one
  };
  // Without an icon flag, the sets with Yes and No get the question mark and the others the
  // exclamation mark; a given flag wins over that. 0x000E names no known button set and is treated
  // as MB_OK.
  const Row rows[] = {
      {"ok", MB_OK, MessageBoxIcon::Exclamation, {"OK"}, {IDOK}, true},
      {"okcancel", MB_OKCANCEL, MessageBoxIcon::Exclamation, {"OK", "Cancel"}, {IDOK, IDCANCEL}, true},
      {"yesno", MB_YESNO, MessageBoxIcon::Question, {"&Yes", "&No"}, {IDYES, IDNO}, false},
      {"yesnocancel",
       MB_YESNOCANCEL,
       MessageBoxIcon::Question,
       {"&Yes", "&No", "Cancel"},
       {IDYES, IDNO, IDCANCEL},
       true},
      {"ok-stop", MB_OK | MB_ICONSTOP, MessageBoxIcon::Stop, {"OK"}, {IDOK}, true},
      {"okcancel-question",
       MB_OKCANCEL | MB_ICONQUESTION,
       MessageBoxIcon::Question,
       {"OK", "Cancel"},
       {IDOK, IDCANCEL},
       true},
      {"yesno-exclamation",
       MB_YESNO | MB_ICONEXCLAMATION,
       MessageBoxIcon::Exclamation,
       {"&Yes", "&No"},
       {IDYES, IDNO},
       false},
      {"unknown-set-is-ok", 0x000E, MessageBoxIcon::Exclamation, {"OK"}, {IDOK}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    std::optional<Shown> shown;
    bool systemMenu = false;
    ScriptedInput script;
    script
        .Then([&] {
          shown = ShownNow();
          systemMenu = GetSystemMenu(GetActiveWindow(), FALSE) != nullptr;
        })
        .Press(VK_RETURN);
    Ask(script, row.type);
    ASSERT_TRUE(shown);
    EXPECT_EQ(systemMenu, row.systemMenu);
    EXPECT_EQ(shown->state.icon, row.icon);
    // The stored type carries the icon's flag even if the caller gave none: plain MB_OK is kept
    // with MB_ICONEXCLAMATION.
    EXPECT_EQ(shown->state.type & MB_ICONMASK, row.icon == MessageBoxIcon::Stop       ? MB_ICONSTOP
                                               : row.icon == MessageBoxIcon::Question ? MB_ICONQUESTION
                                                                                      : MB_ICONEXCLAMATION);
    EXPECT_EQ(shown->labels, row.labels);
    EXPECT_EQ(shown->ids, row.ids);
    EXPECT_EQ(shown->focus, row.ids.front());
    EXPECT_TRUE(shown->firstLooksDefault);
  }
}

// Text, caption, owner and place
TEST_F(MessageBoxTest, ShowsItsTextAndCaptionOverItsDisabledOwner) {
  std::optional<Shown> shown;
  RECT box{};
  // Starts as true, so the check for a disabled owner also fails if the step never runs.
  bool ownerEnabled = true;
  ScriptedInput script;
  script
      .Then([&] {
        shown = ShownNow();
        GetWindowRect(GetActiveWindow(), &box);
        ownerEnabled = IsWindowEnabled(m_owner.Handle()) != FALSE;
      })
      .Press(VK_RETURN);
  // The ampersand must come back unchanged in the text; it marks a letter in button labels, not
  // here.
  EXPECT_EQ(Ask(script, MB_OK | MB_ICONSTOP, "Could not open file & more", "Reckoner"), IDOK);

  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Reckoner");
  EXPECT_EQ(shown->text, "Could not open file & more");
  EXPECT_FALSE(ownerEnabled);
  RECT owner;
  GetWindowRect(m_owner.Handle(), &owner);
  // Compares left + right, which is twice the centre, to avoid rounding. An owner from 10 to 50
  // gives 60 and a box from 19 to 40 gives 59; the difference of 1 is the half column that an odd
  // width can't avoid.
  EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1) << "centred over the owner";
  EXPECT_LE(box.bottom, 25) << "the owner reaches below the screen; the box does not";
  EXPECT_TRUE(IsWindowEnabled(m_owner.Handle()));
  EXPECT_EQ(GetActiveWindow(), m_owner.Handle());
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_EXPRESSION) << "the focus is back where it was";
  EXPECT_EQ(FindMessageBox(shown->state.text), nullptr);
}

TEST_F(MessageBoxTest, WithoutACaptionItIsTheApplicationsName) {
  std::string caption;
  ScriptedInput script;
  script.Then([&] { caption = WindowText(GetActiveWindow()); }).Press(VK_RETURN);
  // The null is passed explicitly, since leaving the argument out would use Ask's default caption.
  Ask(script, MB_OK, "Command failed.", nullptr);
  EXPECT_EQ(caption, "platform_tests");
}

TEST_F(MessageBoxTest, TextIconAndButtonsFitOnTheScreenWithoutOverlapping) {
  // Far wider than the 80 columns of the screen and without a space to break at, so the layout
  // can't rely on word boundaries.
  const std::string longLine(300, 'x');
  const std::string lines = "one\ntwo\nthree";
  for (const std::string& text : {std::string("Quit Reckoner?"), longLine, lines}) {
    SCOPED_TRACE(text.substr(0, 20));
    WindowSystem::the().Reset();
    std::optional<Shown> shown;
    RECT box{};
    RECT client{};
    RECT textRect{};
    std::vector<RECT> buttons;
    ScriptedInput script;
    script
        .Then([&] {
          shown = ShownNow();
          HWND handle = GetActiveWindow();
          GetWindowRect(handle, &box);
          GetClientRect(handle, &client);
          // Read as frames relative to the box, so they can be compared with its client rectangle
          // and the icon's rectangle.
          textRect = WindowSystem::the().Find(shown->state.text)->Frame();
          for (HWND button : shown->state.buttons) buttons.push_back(WindowSystem::the().Find(button)->Frame());
        })
        .Press(VK_RETURN);
    Ask(script, MB_YESNOCANCEL, text.c_str());
    ASSERT_TRUE(shown);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, 80);
    EXPECT_LE(box.bottom, 25);
    const RECT& icon = shown->state.iconRect;
    EXPECT_LE(icon.right, textRect.left) << "the icon stands left of the text";
    // One more than the number of line breaks: "one\ntwo\nthree" has two, so it needs at least
    // three rows. This is a lower bound, and the long line counts as one.
    int linesOfText = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GE(RectHeight(textRect), linesOfText);
    for (const RECT& button : buttons) {
      // Measured from the lower of the two bottoms, because either the icon or the text may be the
      // taller.
      EXPECT_GE(button.top, std::max(icon.bottom, textRect.bottom)) << "the buttons stand below";
      EXPECT_GE(button.left, 0);
      EXPECT_LE(button.right, client.right);
      EXPECT_LE(button.bottom, client.bottom);
    }
    EXPECT_LE(buttons[0].right, buttons[1].left);
    EXPECT_LE(buttons[1].right, buttons[2].left);
  }
}

// The box's loop and the message-filter hook
TEST_F(MessageBoxTest, TheHookSeesTheBoxsMessagesAndMayConsumeThem) {
  struct Row {
    const char* id;
    bool consumeEnter;
    int answer;
  };
  // Tab moves to Cancel and Enter answers IDCANCEL. With that Enter consumed, the second Tab wraps
  // back to OK and the second Enter answers IDOK.
  const Row rows[] = {{"passes", false, IDCANCEL}, {"consumes-the-first-enter", true, IDOK}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    std::vector<std::pair<int, WPARAM>> keyDowns;
    platform::SetMessageFilterHook([&](int code, MSG* message) {
      if (message->message != WM_KEYDOWN) return FALSE;
      keyDowns.push_back({code, message->wParam});
      // The key is stored before this test, so a size of 2 means the second key press, which is
      // the first Enter.
      return row.consumeEnter && keyDowns.size() == 2 ? TRUE : FALSE;
    });
    ScriptedInput script;
    script.Press(VK_TAB).Press(VK_RETURN).Press(VK_TAB).Press(VK_RETURN);
    EXPECT_EQ(Ask(script, MB_OKCANCEL), row.answer);
    // When nothing is consumed the box closes at the first Enter, so the other two keys of the
    // script never reach the hook.
    std::vector<std::pair<int, WPARAM>> expected = {{MSGF_MESSAGEBOX, VK_TAB}, {MSGF_MESSAGEBOX, VK_RETURN}};
    if (row.consumeEnter) expected.insert(expected.end(), expected.begin(), expected.end());
    EXPECT_EQ(keyDowns, expected);
  }
}

TEST_F(MessageBoxTest, InputThatEndsWithoutAnAnswerGivesZero) {
  ScriptedInput script;
  // Tab moves the focus but answers nothing, and then the input ends. Zero is no button's id, so a
  // caller can tell this from an answer, and the owner must still be enabled again.
  script.Press(VK_TAB);
  EXPECT_EQ(Ask(script, MB_YESNO), 0);
  EXPECT_EQ(WindowSystem::the().TopLevelWindows(), std::vector<HWND>{m_owner.Handle()}) << "the box is gone";
  EXPECT_TRUE(IsWindowEnabled(m_owner.Handle()));
}

}  // namespace
}  // namespace test
