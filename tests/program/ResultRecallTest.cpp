/*
 * Checks how the results of earlier lines get back into the expression and where the caret stands
 * afterwards. A test fills the results list by calculating, sets the text and selection of the box
 * in a step, and then sends the key or click in question. Prepare queues the first two parts;
 * nothing happens until Run works through the script.
 */
#include <gtest/gtest.h>

#include "tests/program/ProgramFixture.h"

// Results back into the expression: Ctrl+digits, the double-click, Addition and Multiplication;
// and the keys that jump between brackets and step through the lists.
namespace test {
namespace {

class ResultRecallTest : public ProgramTest {
 protected:
  // Calculates each text, then puts `text` into the box with `selection`.
  static ScriptedInput& Prepare(ScriptedInput& input, const std::vector<std::string>& calculations,
                                const std::string& text, std::pair<int, int> selection) {
    for (const std::string& calculation : calculations) input.Type(calculation).Press(VK_RETURN);
    // The step runs after Prepare has returned, when the caller's arguments may be gone, so it
    // holds copies of the text and the selection.
    return input.Then([=] {
      SetWindowText(Item(IDC_EXPRESSION), text.c_str());
      SendMessage(Item(IDC_EXPRESSION), CB_SETEDITSEL, 0, MAKELONG(selection.first, selection.second));
    });
  }
  static void SelectLines(const std::vector<int>& lines) {
    // Index -1 stands for all lines. Clearing them first leaves just the given lines selected.
    SendMessage(Item(IDC_RESULTS), LB_SETSEL, FALSE, -1);
    for (int line : lines) SendMessage(Item(IDC_RESULTS), LB_SETSEL, TRUE, line);
  }
};

// Ctrl+1 to Ctrl+8 (ID_INSERT_LINE1 to ID_INSERT_LINE8)
TEST_F(ResultRecallTest, CtrlDigitInsertsTheResultJoinedByPlusWhereANumberWouldRunIntoIt) {
  // A plus is put in where a number or a closing bracket stands before the result, or a number or
  // an opening bracket behind it. Spaces before the caret are looked past, so a 3 with two spaces
  // still gets one. In 1+234+6 with 2 to 5 selected, both neighbours are plus signs, so 5 takes
  // the place of 234 and the caret ends at 3. An error, a comment or a line that does not exist
  // inserts nothing.
  struct Row {
    const char* id;
    std::vector<std::string> calculations;
    std::string text;
    std::pair<int, int> selection;
    UINT digit;
    std::string after;
    int caret;
  } rows[] = {
      {"after-operator", {"2+3"}, "3*", {2, 2}, '1', "3*5", 3},
      {"after-number", {"5"}, "3", {1, 1}, '1', "3+5", 3},
      {"before-bracket", {"5"}, "(2)", {0, 0}, '1', "5+(2)", 2},
      {"before-number", {"5"}, "3", {0, 0}, '1', "5+3", 2},
      {"negative-in-brackets", {"-4"}, "", {0, 0}, '1', "(-4)", 4},
      {"spaces-stay", {"5"}, "3  ", {3, 3}, '1', "3  +5", 5},
      {"after-closing-bracket", {"5"}, "(2)", {3, 3}, '1', "(2)+5", 5},
      {"replaces-the-selection", {"5"}, "1+234+6", {2, 5}, '1', "1+5+6", 3},
      {"second-line", {"5", "7"}, "", {0, 0}, '2', "7", 1},
      {"error-line-gives-nothing", {"1/0"}, "3", {1, 1}, '1', "3", 1},
      {"comment-gives-nothing", {";x"}, "3", {1, 1}, '1', "3", 1},
      {"beyond-the-last-line", {"5", "6", "7"}, "", {0, 0}, '5', "", 0},
      {"hexadecimal-as-shown", {"255"}, "", {0, 0}, '1', "255", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    std::string after;
    std::pair<int, int> selection;
    Prepare(input, row.calculations, row.text, row.selection).Press(row.digit, Modifiers::Control).Then([&] {
      after = Expression();
      selection = EditSelection();
    });
    Run(input);
    EXPECT_EQ(after, row.after);
    EXPECT_EQ(selection, std::make_pair(row.caret, row.caret));
  }
}

TEST_F(ResultRecallTest, CtrlDigitsCountFromTheTopVisibleLine) {
  std::string after;
  for (int i = 0; i < 20; ++i) script.Type(std::to_string(i)).Press(VK_RETURN);
  script.Then([] { SendMessage(Item(IDC_RESULTS), LB_SETTOPINDEX, 10); }).Press('3', Modifiers::Control).Then([&] {
    after = Expression();
  });
  Run();
  EXPECT_EQ(after, "12");
}

TEST_F(ResultRecallTest, ADoubleClickInsertsWhereTheCaretWasWhenTheBoxLostTheFocus) {
  std::string after;
  std::pair<int, int> selection;
  // Two presses of Left take the caret from 4 to 2 in 3*+1. The double-click takes the focus away,
  // yet the 4 goes in at 2 and the caret ends at 3. With operators on both sides no plus is added.
  script.Type("4").Press(VK_RETURN).Type("3*+1").Press(VK_LEFT).Press(VK_LEFT).DoubleClickItem(IDC_RESULTS, 0);
  script.Then([&] {
    after = Expression();
    selection = EditSelection();
  });
  Run();
  EXPECT_EQ(after, "3*4+1");
  EXPECT_EQ(selection, std::make_pair(3, 3));
}

TEST_F(ResultRecallTest, AStoredInsertionPointBeyondTheTextIsTakenAsItsEnd) {
  std::string after;
  // Leaving the box stores the insertion point 6, the end of 123456. The text is then replaced by
  // 2*, so 6 lies beyond it and the result goes in at 2.
  script.Type("7").Press(VK_RETURN).Type("123456").Click(IDC_OUTPUT).Press(VK_ESCAPE);
  script.Then([] { SetWindowText(Item(IDC_EXPRESSION), "2*"); }).DoubleClickItem(IDC_RESULTS, 0).Then([&] {
    after = Expression();
  });
  Run();
  EXPECT_EQ(after, "2*7");
}

// ID_RESULTS_ADDITION and ID_RESULTS_MULTIPLICATION, chosen by their letters in the context menu.
TEST_F(ResultRecallTest, AdditionAndMultiplicationCombineTheSelectedResultsOnly) {
  struct Row {
    const char* id;
    char mnemonic;
    std::vector<int> selected;
    std::string text;
    std::string after;
  } rows[] = {
      {"sum", 'A', {0, 1, 2, 3}, "5*", "5*1+2"},
      {"product", 'M', {0, 1, 2, 3}, "5*", "5*1*2"},
      {"negative-in-brackets", 'A', {0, 4}, "5*", "5*1+(-2)"},
      {"joined-to-a-number", 'M', {0, 1}, "5", "5+1*2"},
      // Nothing to insert: not even the joiner that the number before the caret would call for.
      {"no-result-changes-nothing", 'A', {2, 3}, "5", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    std::string after;
    Prepare(input, {"1", "2", "1/0", ";note", "-2"}, row.text, {2, 2}).Then([&] { SelectLines(row.selected); });
    // The virtual-key code of a letter is the character code of its capital, so the mnemonic can
    // be pressed as it stands.
    input.RightClick(IDC_RESULTS).Press(static_cast<UINT>(row.mnemonic)).Then([&] { after = Expression(); });
    Run(input);
    EXPECT_EQ(after, row.after);
  }
}

// ID_MATCH_BRACKET
TEST_F(ResultRecallTest, CtrlBJumpsBetweenMatchingBrackets) {
  // The bracket just before the caret counts, and the caret lands just behind its partner. In
  // ((1)+2) the caret at 1 follows the outer opening bracket and goes to 7, then back to 1; at 4
  // it follows the inner closing one and goes to 2. Without a bracket before it, or without a
  // partner, the caret stays.
  struct Row {
    const char* id;
    std::string text;
    int caret;
    std::vector<int> carets;  // after each Ctrl+B
  } rows[] = {
      {"to-closing-and-back", "((1)+2)", 1, {7, 1}},
      {"inner-pair", "((1)+2)", 4, {2, 4}},
      {"unmatched", "((1)", 1, {1}},
      {"no-bracket-before-caret", "(1+2)", 2, {2}},
      {"caret-at-start", "(1)", 0, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    std::vector<int> carets;
    Prepare(input, {}, row.text, {row.caret, row.caret});
    // Ctrl+B is pressed once for each expected caret, so a row with two numbers also checks the
    // way back.
    for (std::size_t i = 0; i < row.carets.size(); ++i)
      input.Press('B', Modifiers::Control).Then([&] { carets.push_back(EditSelection().second); });
    Run(input);
    EXPECT_EQ(carets, row.carets);
  }
}

// ID_NEXT_OUTPUT and ID_NEXT_GONIOMETRIC
TEST_F(ResultRecallTest, CtrlOAndCtrlGStepThroughTheListsAndWrapAround) {
  std::vector<int> outputs, angles;
  for (int i = 0; i < 4; ++i) script.Press('O', Modifiers::Control).Then([&] { outputs.push_back(Selected(IDC_OUTPUT)); });
  for (int i = 0; i < 3; ++i)
    script.Press('G', Modifiers::Control).Then([&] { angles.push_back(Selected(IDC_GONIOMETRIC)); });
  std::string line;
  // Both lists are back at their first entry by now, and 255 is shown as 255 again. The call of at
  // throws if no line was added.
  script.Type("255").Press(VK_RETURN).Then([&] { line = Lines().at(0); });
  Run();
  EXPECT_EQ(outputs, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(angles, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(line, "255 = 255");
}

}  // namespace
}  // namespace test
