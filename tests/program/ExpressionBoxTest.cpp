/*
 * Runs the whole program on scripted keys and checks the text and selection they leave in the
 * expression box. A test queues presses and steps on a script, and a step given to Then reads the
 * window at its place among the keys. What it reads goes into locals of the test, because the
 * checks come after Run has returned.
 */
#include <gtest/gtest.h>

#include "tests/program/ProgramFixture.h"

// The expression box's own keys: words of number characters, and the history's Up and Down.
namespace test {
namespace {

class ExpressionBoxTest : public ProgramTest {};

// A word is a run of number characters, letters and the point included, together with whatever
// stands between it and the next one. In 12+345 the stops are 0, 3 and 6, and Ctrl+Right in
// 1.5E10*2 goes from 0 to 7, past the exponent and the operator. Ctrl+Backspace and Ctrl+Delete
// remove the text up to such a stop, but Ctrl+Backspace with a selection changes nothing.
TEST_F(ExpressionBoxTest, CtrlArrowsMoveAndCtrlBackspaceAndDeleteDeleteByNumberWords) {
  struct Row {
    const char* id;
    std::string text;
    // Start and end as offsets into the text; equal numbers mean a plain caret.
    std::pair<int, int> selection;
    std::vector<UINT> keys;  // each pressed with Ctrl, Shift added where it says so
    Modifiers modifiers;
    std::string after;
    std::pair<int, int> selectionAfter;
  } rows[] = {
      {"left-once", "12+345", {6, 6}, {VK_LEFT}, Modifiers::Control, "12+345", {3, 3}},
      {"left-twice", "12+345", {6, 6}, {VK_LEFT, VK_LEFT}, Modifiers::Control, "12+345", {0, 0}},
      {"left-stays-at-0", "12+345", {6, 6}, {VK_LEFT, VK_LEFT, VK_LEFT}, Modifiers::Control, "12+345", {0, 0}},
      {"right-steps", "12+345", {0, 0}, {VK_RIGHT}, Modifiers::Control, "12+345", {3, 3}},
      {"right-to-end", "12+345", {0, 0}, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, Modifiers::Control, "12+345", {6, 6}},
      {"function-letters-count", "ACOS(0.5)", {0, 0}, {VK_RIGHT}, Modifiers::Control, "ACOS(0.5)", {5, 5}},
      {"exponent-in-word", "1.5E10*2", {0, 0}, {VK_RIGHT}, Modifiers::Control, "1.5E10*2", {7, 7}},
      {"right-leaves-a-selection", "12+345", {0, 6}, {VK_RIGHT}, Modifiers::Control, "12+345", {6, 6}},
      {"shift-does-not-matter", "12+345", {6, 6}, {VK_LEFT}, Modifiers::Control | Modifiers::Shift, "12+345", {3, 3}},
      {"backspace-word-and-spaces", "12 + 345", {8, 8}, {VK_BACK}, Modifiers::Control, "12 + ", {5, 5}},
      {"backspace-twice", "12+345", {6, 6}, {VK_BACK, VK_BACK}, Modifiers::Control, "", {0, 0}},
      {"backspace-once", "12+345", {6, 6}, {VK_BACK}, Modifiers::Control, "12+", {3, 3}},
      {"delete-word", "12+345", {0, 0}, {VK_DELETE}, Modifiers::Control, "345", {0, 0}},
      {"backspace-at-start", "12+345", {0, 0}, {VK_BACK}, Modifiers::Control, "12+345", {0, 0}},
      {"delete-at-end", "12+345", {6, 6}, {VK_DELETE}, Modifiers::Control, "12+345", {6, 6}},
      {"backspace-with-selection", "12+345", {1, 4}, {VK_BACK}, Modifiers::Control, "12+345", {1, 4}},
      {"shift-delete-with-ctrl-is-the-boxs", "12+345", {0, 0}, {VK_DELETE}, Modifiers::Control | Modifiers::Shift,
       "345", {0, 0}},
      {"plain-left-is-the-fields", "12+345", {6, 6}, {VK_LEFT}, Modifiers::None, "12+345", {5, 5}},
      {"plain-backspace-is-the-fields", "12+345", {6, 6}, {VK_BACK}, Modifiers::None, "12+34", {5, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    // No row expects this text, so a step that was not reached fails the check.
    std::string after = "unread";
    std::pair<int, int> selection;
    input.Then([&] {
      SetWindowText(Item(IDC_EXPRESSION), row.text.c_str());
      SendMessage(Item(IDC_EXPRESSION), CB_SETEDITSEL, 0, MAKELONG(row.selection.first, row.selection.second));
    });
    for (UINT key : row.keys) input.Press(key, row.modifiers);
    input.Then([&] {
      after = Expression();
      selection = EditSelection();
    });
    Run(input);
    EXPECT_EQ(after, row.after);
    EXPECT_EQ(selection, row.selectionAfter);
  }
}

// In (1)+22 the caret goes from 6 to 4, the start of 22. If the field handled the same key after
// the box, the caret would move on to the left and end before 4.
TEST_F(ExpressionBoxTest, AWordKeyIsUsedUpByTheBoxSoTheCaretMovesOnce) {
  std::pair<int, int> selection;
  script.Type("(1)+22").Press(VK_LEFT, Modifiers::Control).Then([&] { selection = EditSelection(); });
  Run();
  EXPECT_EQ(selection, std::make_pair(4, 4));
}

// Three calculations leave the history as 3, 2, 1, newest first. Closed, Up gives 3 and then 2,
// and Down returns to 3; with the list open, Down moves to 2 and Up back to 3.
TEST_F(ExpressionBoxTest, UpRecallsOlderExpressionsWhileTheListIsClosedAndKeysActAsLabelledWhenOpen) {
  std::vector<std::string> recalled;
  auto note = [&] { recalled.push_back(Expression()); };
  script.Type("1").Press(VK_RETURN).Type("2").Press(VK_RETURN).Type("3").Press(VK_RETURN);
  script.Press(VK_UP).Then(note).Press(VK_UP).Then(note).Press(VK_DOWN).Then(note);
  // Open, the list's Down goes down the list: to older expressions.
  script.Press(VK_F4).Press(VK_DOWN).Then(note).Press(VK_UP).Then(note);
  Run();
  EXPECT_EQ(recalled, (std::vector<std::string>{"3", "2", "3", "2", "3"}));
}

TEST_F(ExpressionBoxTest, KeysInAnotherControlAreNotTheBoxs) {
  int goniometric = -1;
  script.Type("12+345").Click(IDC_RESULTS).Press(VK_UP).Press(VK_DELETE, Modifiers::Control);
  std::string text;
  script.Then([&] {
    text = Expression();
    goniometric = Selected(IDC_GONIOMETRIC);
  });
  Run();
  EXPECT_EQ(text, "12+345");
  EXPECT_EQ(goniometric, 0);
}

TEST_F(ExpressionBoxTest, TheFieldsEditingKeysWorkBesideTheBoxsOwn) {
  std::vector<std::string> texts;
  auto note = [&] { texts.push_back(Expression()); };
  script.Type("12+3").Press(VK_BACK, Modifiers::Control).Then(note);
  script.Press('Z', Modifiers::Control).Then(note);
  // The second undo undoes the first, so the text goes from 12+3 back to 12+.
  script.Press(VK_BACK, Modifiers::Alt).Then(note);
  script.Press(VK_HOME).Press(VK_END, Modifiers::Shift).Press('X', Modifiers::Control).Then(note);
  // The cut put 12+ on the clipboard, and the caret stands behind the first paste, so two pastes
  // give 12+12+.
  script.Press('V', Modifiers::Control).Press('V', Modifiers::Control).Then(note);
  std::optional<std::string> clipboard;
  script.Then([&] { clipboard = ClipboardText(); });
  Run();
  EXPECT_EQ(texts, (std::vector<std::string>{"12+", "12+3", "12+", "", "12+12+"}));
  EXPECT_EQ(clipboard, "12+");
}

}  // namespace
}  // namespace test
