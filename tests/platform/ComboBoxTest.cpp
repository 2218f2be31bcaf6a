#include <functional>

#include "platform/controls/ComboBoxControl.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using ComboBoxTest = HeadlessDesktop;

const platform::ComboBoxControl& Combo(HWND window) {
  return *static_cast<platform::ComboBoxControl*>(platform::WindowSystem::the().Find(window)->Behavior());
}

void SetEditSelection(HWND comboBox, int start, int end) {
  SendMessage(comboBox, CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

// Editing in the edit field of the editable drop-down combo box
TEST_F(ComboBoxTest, EditingKeysChangeTextAndSelection) {
  struct Row {
    const char* id;
    const char* text;
    int start;
    int end;
    std::function<void(ScriptedInput&)> keys;
    const char* expectedText;
    std::pair<int, int> expectedSelection;
  };
  auto press = [](UINT key, Modifiers modifiers = Modifiers::None) {
    return [=](ScriptedInput& script) { script.Press(key, modifiers); };
  };
  auto type = [](const char* text) { return [=](ScriptedInput& script) { script.Type(text); }; };
  const Row rows[] = {
      {"type-into-empty", "", 0, 0, type("2*SIN(30)"), "2*SIN(30)", {9, 9}},
      {"type-replaces-selection", "abc", 0, 3, type("x"), "x", {1, 1}},
      {"type-at-caret", "ac", 1, 1, type("b"), "abc", {2, 2}},
      {"backspace", "abc", 3, 3, press(VK_BACK), "ab", {2, 2}},
      {"backspace-at-start", "abc", 0, 0, press(VK_BACK), "abc", {0, 0}},
      {"backspace-selection", "abcd", 1, 3, press(VK_BACK), "ad", {1, 1}},
      {"delete", "abc", 0, 0, press(VK_DELETE), "bc", {0, 0}},
      {"delete-at-end", "abc", 3, 3, press(VK_DELETE), "abc", {3, 3}},
      {"delete-selection", "abcd", 1, 3, press(VK_DELETE), "ad", {1, 1}},
      {"home", "abc", 2, 2, press(VK_HOME), "abc", {0, 0}},
      {"end", "abc", 0, 0, press(VK_END), "abc", {3, 3}},
      {"left", "abc", 2, 2, press(VK_LEFT), "abc", {1, 1}},
      {"left-at-start", "abc", 0, 0, press(VK_LEFT), "abc", {0, 0}},
      {"right-at-end", "abc", 3, 3, press(VK_RIGHT), "abc", {3, 3}},
      {"left-leaves-selection-at-start", "abcd", 1, 3, press(VK_LEFT), "abcd", {1, 1}},
      {"right-leaves-selection-at-end", "abcd", 1, 3, press(VK_RIGHT), "abcd", {3, 3}},
      {"shift-left-extends", "abcd", 3, 3,
       [](ScriptedInput& s) { s.Press(VK_LEFT, Modifiers::Shift).Press(VK_LEFT, Modifiers::Shift); }, "abcd", {1, 3}},
      {"shift-right-shrinks-back", "abcd", 2, 2,
       [](ScriptedInput& s) {
         s.Press(VK_LEFT, Modifiers::Shift).Press(VK_RIGHT, Modifiers::Shift).Press(VK_RIGHT, Modifiers::Shift);
       },
       "abcd", {2, 3}},
      {"shift-home", "abcd", 2, 2, press(VK_HOME, Modifiers::Shift), "abcd", {0, 2}},
      {"shift-end", "abcd", 1, 1, press(VK_END, Modifiers::Shift), "abcd", {1, 4}},
      {"ctrl-letter-types-nothing", "ab", 2, 2, press('X', Modifiers::Control), "ab", {2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    std::string text;
    std::pair<int, int> selection;
    ScriptedInput script;
    script.Then([&] {
      SetWindowText(dialog.Item(kExpression), row.text);
      SetEditSelection(dialog.Item(kExpression), row.start, row.end);
    });
    row.keys(script);
    script.Then([&] {
      text = WindowText(dialog.Item(kExpression));
      selection = EditSelection(dialog.Item(kExpression));
    });
    dialog.Run(script);
    EXPECT_EQ(text, row.expectedText);
    EXPECT_EQ(selection, row.expectedSelection);
  }
}

TEST_F(ComboBoxTest, TextWithoutAKeyOfItsOwnIsTypedToo) {
  RecordingDialog dialog;
  std::string text;
  ScriptedInput script;
  script.Event(platform::CharacterInput{'\xE9'}).Event(platform::CharacterInput{'\x01'}).Then([&] {
    text = WindowText(dialog.Item(kExpression));
  });
  dialog.Run(script);
  EXPECT_EQ(text, "\xE9");
}

TEST_F(ComboBoxTest, TypingTellsTheParentOfEachChange) {
  RecordingDialog dialog;
  ScriptedInput script;
  script.Type("ab").Press(VK_BACK).Press(VK_LEFT);
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(kExpression),
            (std::vector<WORD>{CBN_SETFOCUS, CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
}

TEST_F(ComboBoxTest, ClearDeletesTheSelectionOnly) {
  RecordingDialog dialog;
  HWND box = dialog.Item(kExpression);
  dialog.Create();
  box = dialog.Item(kExpression);
  SetWindowText(box, "abcd");
  SendMessage(box, WM_CLEAR);
  EXPECT_EQ(WindowText(box), "abcd");
  SetEditSelection(box, 1, 3);
  SendMessage(box, WM_CLEAR);
  EXPECT_EQ(WindowText(box), "ad");
  EXPECT_EQ(EditSelection(box), std::make_pair(1, 1));
}

TEST_F(ComboBoxTest, TheWholeTextIsSelectedWhenTheBoxGetsTheFocus) {
  RecordingDialog dialog;
  std::pair<int, int> byTab;
  std::pair<int, int> bySetFocus;
  ScriptedInput script;
  script.Type("12+345")
      .Press(VK_LEFT)
      .Press(VK_TAB)
      .Press(VK_TAB, Modifiers::Shift)
      .Then([&] {
        byTab = EditSelection(dialog.Item(kExpression));
        SetFocus(dialog.Item(kResults));
        SetEditSelection(dialog.Item(kExpression), 2, 2);
        SetFocus(dialog.Item(kExpression));
        bySetFocus = EditSelection(dialog.Item(kExpression));
      });
  dialog.Run(script);
  EXPECT_EQ(byTab, std::make_pair(0, 6));
  EXPECT_EQ(bySetFocus, std::make_pair(0, 6));
}

TEST_F(ComboBoxTest, SetEditSelectionLimitsToTheTextAndTakesMinusOneAsItsEnd) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(kExpression);
  SetWindowText(box, "abcdef");
  SetEditSelection(box, 2, -1);
  EXPECT_EQ(EditSelection(box), std::make_pair(2, 6));
  SetEditSelection(box, 40, 50);
  EXPECT_EQ(EditSelection(box), std::make_pair(6, 6));
  SetEditSelection(box, 4, 1);
  EXPECT_EQ(EditSelection(box), std::make_pair(1, 4));
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(box, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 4u);
}

// Automatic horizontal scrolling, and the width limit without it
TEST_F(ComboBoxTest, TheEditFieldScrollsToKeepTheCaretInside) {
  RecordingDialog dialog;
  std::size_t afterTyping = 0;
  std::size_t afterHome = 0;
  std::size_t afterEnd = 0;
  ScriptedInput script;
  script.Type(std::string(70, '7'))
      .Then([&] { afterTyping = Combo(dialog.Item(kExpression)).Edit().FirstVisible(); })
      .Press(VK_HOME)
      .Then([&] { afterHome = Combo(dialog.Item(kExpression)).Edit().FirstVisible(); })
      .Press(VK_END)
      .Then([&] { afterEnd = Combo(dialog.Item(kExpression)).Edit().FirstVisible(); });
  dialog.Run(script);
  // The field is 62 cells wide: 61 characters and the caret's cell fit.
  EXPECT_EQ(afterTyping, 9u);
  EXPECT_EQ(afterHome, 0u);
  EXPECT_EQ(afterEnd, 9u);
}

const resources::ControlTemplate kNarrowControls[] = {
    {resources::ControlClass::ComboBox, 10, "", 4, 4, 40, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN},
};
const resources::DialogTemplate kNarrow{WS_POPUP, 0, 0, 60, 50, "", 8, "", kNarrowControls};

TEST_F(ComboBoxTest, WithoutAutomaticScrollingTheFieldRefusesWhatDoesNotFit) {
  RecordingDialog dialog;
  std::string text;
  ScriptedInput script;
  script.Type("abcdefghijkl").Then([&] { text = WindowText(dialog.Item(10)); });
  dialog.Run(script, kNarrow);
  // Ten cells, one of them the button, one the caret's.
  EXPECT_EQ(text, "abcdefgh");
}

TEST_F(ComboBoxTest, LimitTextHoldsTypingBackButNotSetWindowText) {
  RecordingDialog dialog;
  std::string typed;
  std::string set;
  ScriptedInput script;
  script.Then([&] { SendMessage(dialog.Item(kExpression), CB_LIMITTEXT, 5); })
      .Type("1234567")
      .Then([&] {
        typed = WindowText(dialog.Item(kExpression));
        SetWindowText(dialog.Item(kExpression), "123456789");
        set = WindowText(dialog.Item(kExpression));
      });
  dialog.Run(script);
  EXPECT_EQ(typed, "12345");
  EXPECT_EQ(set, "123456789");
}

// The list: opening and closing, stepping through the items
class ComboListTest : public HeadlessDesktop {
 protected:
  // The calculator's expression box with a history of three items, newest first.
  void SetUp() override {
    HeadlessDesktop::SetUp();
    script.Then([this] {
      for (const char* item : {"3", "2", "1"}) SendMessage(Box(), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(item));
      dialog.ClearCommands();
    });
  }
  HWND Box() const { return dialog.Item(kExpression); }
  std::function<void()> Record(std::vector<std::string>& states) {
    return [this, &states] {
      states.push_back(WindowText(Box()) + "|" + std::to_string(SendMessage(Box(), CB_GETCURSEL)) + "|" +
                       (SendMessage(Box(), CB_GETDROPPEDSTATE) ? "open" : "closed"));
    };
  }

  RecordingDialog dialog;
  ScriptedInput script;
};

TEST_F(ComboListTest, F4AndAltDownOpenAndCloseTheList) {
  std::vector<std::string> states;
  script.Press(VK_F4).Then(Record(states)).Press(VK_F4).Then(Record(states));
  script.Press(VK_DOWN, Modifiers::Alt).Then(Record(states)).Press(VK_UP, Modifiers::Alt).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|open", "|-1|closed", "|-1|open", "|-1|closed"}));
  EXPECT_EQ(dialog.Notifications(kExpression), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP,
                                                                   CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboListTest, UpAndDownStepThroughTheItemsAndCopyThemIntoTheEditField) {
  struct Row {
    const char* id;
    bool open;
    std::vector<UINT> keys;
    std::vector<std::string> states;
  };
  const Row rows[] = {
      {"down-from-none", false, {VK_DOWN, VK_DOWN}, {"1|0|closed", "2|1|closed"}},
      {"up-from-none", false, {VK_UP}, {"1|0|closed"}},
      {"stops-at-the-end", false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, {"1|0|closed", "2|1|closed", "3|2|closed", "3|2|closed"}},
      {"back-up", false, {VK_DOWN, VK_DOWN, VK_UP, VK_UP}, {"1|0|closed", "2|1|closed", "1|0|closed", "1|0|closed"}},
      {"while-open", true, {VK_DOWN, VK_DOWN}, {"1|0|open", "2|1|open"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    TearDown();
    SetUp();
    std::vector<std::string> states;
    std::pair<int, int> selection;
    if (row.open) script.Press(VK_F4);
    for (UINT key : row.keys) script.Press(key).Then(Record(states));
    script.Then([&] { selection = EditSelection(Box()); });
    dialog.Run(script);
    EXPECT_EQ(states, row.states);
    // The copied item is selected whole.
    EXPECT_EQ(selection, std::make_pair(0, 1));
  }
}

TEST_F(ComboListTest, SteppingTellsTheParentOnlyWhenTheSelectionChanges) {
  script.Press(VK_DOWN).Press(VK_UP).Press(VK_DOWN);
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(kExpression), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboListTest, LeavingTheBoxEndsTheSelectionWithCancelThenKillsTheFocus) {
  std::vector<std::string> states;
  script.Press(VK_TAB).Press(VK_TAB, Modifiers::Shift).Press(VK_F4).Click(kResults).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(kExpression),
            (std::vector<WORD>{CBN_SELENDCANCEL, CBN_KILLFOCUS, CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // The click that closed the list went no further: the box keeps the focus.
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|closed"}));
}

TEST_F(ComboListTest, LosingTheFocusWithTheListOpenClosesIt) {
  std::vector<std::string> states;
  script.Press(VK_F4).Then([this] { SetFocus(dialog.Item(kResults)); }).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(kExpression),
            (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|closed"}));
}

TEST_F(ComboListTest, ClickingAnItemOfTheOpenListChoosesItAndClosesTheList) {
  std::vector<std::string> states;
  script.Press(VK_F4).ClickItem(kExpression, 2).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"3|2|closed"}));
  EXPECT_EQ(dialog.Notifications(kExpression),
            (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboListTest, ClickingTheButtonOpensTheList) {
  std::vector<std::string> states;
  script
      .Then([&] {
        RECT box;
        GetWindowRect(Box(), &box);
        script.Event(platform::MousePress{platform::MouseButton::Left, {box.right - 1, box.top}});
        script.Event(platform::MouseRelease{platform::MouseButton::Left, {box.right - 1, box.top}});
        script.Then(Record(states));
      });
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|open"}));
}

// The list's messages
TEST_F(ComboBoxTest, InsertStringKeepsTheSelectionOnItsItem) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(kExpression);
  AddItems(box, CB_ADDSTRING, {"a", "b"});
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, 1), 1);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new")), 0);
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), 2);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 3);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("far")), CB_ERR);
  EXPECT_EQ(SendMessage(box, CB_GETCOUNT), 4);
  char text[8];
  EXPECT_EQ(SendMessage(box, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "last");
}

TEST_F(ComboBoxTest, SetCurSelCopiesTheItemAndMinusOneEmptiesTheEditField) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(kExpression);
  AddItems(box, CB_ADDSTRING, {"first", "second"});
  SendMessage(box, CB_SETCURSEL, 1);
  EXPECT_EQ(WindowText(box), "second");
  EXPECT_EQ(EditSelection(box), std::make_pair(0, 6));
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
  EXPECT_EQ(WindowText(box), "");
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, 5), CB_ERR);
}

// The drop-down list combo box shows its selection and cannot be edited
TEST_F(ComboBoxTest, ADropDownListStepsThroughItsItemsAndTakesNoTyping) {
  RecordingDialog dialog;
  std::vector<std::string> texts;
  LRESULT editSelection = 0;
  auto record = [&] { texts.push_back(WindowText(dialog.Item(kOutput))); };
  ScriptedInput script;
  script.Then([&] { AddItems(dialog.Item(kOutput), CB_ADDSTRING, {"Normal", "Scientific", "Hexadec.", "Binary"}); })
      .Press('O', Modifiers::Alt)
      .Then(record)
      .Press(VK_DOWN)
      .Then(record)
      .Type("x")
      .Then(record)
      .Press(VK_END)
      .Then(record)
      .Press(VK_HOME)
      .Then(record)
      .Then([&] { editSelection = SendMessage(dialog.Item(kOutput), CB_GETEDITSEL); });
  dialog.Run(script);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Normal", "Normal", "Binary", "Normal"}));
  EXPECT_EQ(editSelection, CB_ERR);
}

TEST_F(ComboBoxTest, ClickingADropDownListOpensIt) {
  RecordingDialog dialog;
  bool dropped = false;
  ScriptedInput script;
  script.Click(kGoniometric).Then([&] { dropped = SendMessage(dialog.Item(kGoniometric), CB_GETDROPPEDSTATE) != 0; });
  dialog.Run(script);
  EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace test
