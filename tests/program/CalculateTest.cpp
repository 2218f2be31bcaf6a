/*
 * Plays keystrokes, clicks and messages into a running calculator and checks what ends up in the
 * results list, the history and the expression box. A test queues steps on a ScriptedInput, Run
 * plays them, and the expectations follow. The dialog's controls can be read only while it exists,
 * so steps queued with Then copy their contents into locals that are checked after Run. The
 * capacity given to new lists outlives a single test, so it is set before Run creates the list and
 * restored in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/controls/ItemList.h"
#include "platform/view/ControlViews.h"
#include "tests/program/ProgramFixture.h"

// The Calculate command: what a typed text becomes in the results list and the history, and how
// the list follows its new lines.
namespace test {
namespace {

class CalculateTest : public ProgramTest {
 protected:
  void TearDown() override {
    // The capacity is a static setting of ItemList. Left at a test's small value, it would limit
    // the lists that later tests create.
    platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
    ProgramTest::TearDown();
  }
  // Puts `text` into the box as a program would and presses Enter.
  ScriptedInput& Enter(ScriptedInput& input, std::string text) {
    // The lambda holds its own copy of the text because it runs later, when the script is played
    // and the caller's string may be gone.
    return input.Then([text] { SetWindowText(Item(IDC_EXPRESSION), text.c_str()); }).Press(VK_RETURN);
  }
  static int TopIndex() { return static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETTOPINDEX)); }
  static int Extent() { return static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETHORIZONTALEXTENT)); }
};

TEST_F(CalculateTest, AResultLineEntersTheListSelectedAndTheTextTheHistory) {
  std::vector<std::string> lines;
  std::vector<int> positions, selected;
  std::vector<std::string> history;
  std::string left;
  bool boxHasFocus = false;
  script.Type("2*SIN(30)").Press(VK_RETURN).Type("2*/3").Press(VK_RETURN).Type(";subtotal").Press(VK_RETURN);
  script.Type("2*/3").Press(VK_RETURN).Then([&] {
    lines = Lines();
    positions = ResultPositions();
    selected = SelectedLines();
    history = History();
    left = Expression();
    boxHasFocus = GetFocus() == Item(IDC_EXPRESSION);
  });
  script.Click(IDCANCEL);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"2*SIN(30) = 1", "2*/3 = Power expected", ";subtotal",
                                             "2*/3 = Power expected"}));
  // A position is the offset of the result in its line: "2*SIN(30)" has 9 characters and " = " has
  // 3, so the result starts at 12. Lines with an error message or a comment have no result and
  // report 0.
  EXPECT_EQ(positions, (std::vector<int>{12, 0, 0, 0}));
  EXPECT_EQ(selected, std::vector<int>{3});
  // The history runs from newest to oldest. A text that failed is kept too, and one entered twice
  // stands there twice.
  EXPECT_EQ(history, (std::vector<std::string>{"2*/3", ";subtotal", "2*/3", "2*SIN(30)"}));
  EXPECT_EQ(left, "");
  EXPECT_TRUE(boxHasFocus);
}

TEST_F(CalculateTest, TextsBecomeLinesByTheSeparatorAndCommentRules) {
  // `line` is the expected start of the result line, `position` the offset of the result in it, or
  // 0 if there is none. For "1.5+1" that is 5 characters plus 3 for " = ", so 8.
  struct Row {
    const char* id;
    const char* separator;
    std::string typed;
    std::string line;
    int position;
    std::string history;
  } rows[] = {
      {"comma-typed-point-shown", ".", "1,5+1", "1.5+1 = 2.5", 8, "1.5+1"},
      {"point-typed-comma-shown", ",", "1.5+1", "1,5+1 = 2,5", 8, "1,5+1"},
      {"comma-typed-comma-shown", ",", "1,5+1", "1,5+1 = 2,5", 8, "1,5+1"},
      {"error-keeps-the-text", ",", "1.5/0", "1,5/0 = Division by 0", 0, "1,5/0"},
      {"comment-as-typed", ",", ";sum 1.5", ";sum 1.5", 0, ";sum 1.5"},
      {"space-then-semicolon-is-no-comment", ".", " ;x", " ;x = ", 0, " ;x"},
      {"spaces-and-case-stay", ".", " 2 * sqr( 3 )", " 2 * sqr( 3 ) = 18", 16, " 2 * sqr( 3 )"},
      {"control-and-high-bytes", ".", "1+\x01\x7f\xff", "1+\x01\x7f\xff = ", 0, "1+\x01\x7f\xff"},
      {"exactly-255", ".", std::string(254, ' ') + "7", std::string(254, ' ') + "7 = 7", 258, std::string(254, ' ') + "7"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // The separator has to be on disk before Run, since each row starts the program anew and
    // expects it to use that row's setting.
    Write(SettingsDirectory() / "WIN.INI", std::string("[Intl]\nsDecimal=") + row.separator + "\n");
    ScriptedInput input;
    std::vector<std::string> lines, history;
    std::vector<int> positions;
    Enter(input, row.typed).Then([&] {
      lines = Lines();
      positions = ResultPositions();
      history = History();
    });
    Run(input);
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared, so a row ending in " = " leaves the wording of the error message
    // open. The size check above makes lines[0] valid.
    EXPECT_EQ(lines[0].substr(0, row.line.size()), row.line);
    EXPECT_EQ(positions, std::vector<int>{row.position});
    EXPECT_EQ(history, std::vector<std::string>{row.history});
  }
}

TEST_F(CalculateTest, ATextTooLongIsRefusedAndNothingChanges) {
  const std::string tooLong(256, '1');
  std::vector<std::string> lines, history;
  std::string left;
  script.Type("1+1").Press(VK_RETURN);
  Enter(script, tooLong);
  // The answer is queued right after the Enter that raises the message, so that the box is dealt
  // with before the next step reads the list.
  Answer();
  script.Then([&] {
    lines = Lines();
    history = History();
    left = Expression();
  });
  Run();
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Please enter no more than 255 characters.", "reckoner",
                                           MB_OK | MB_ICONEXCLAMATION}}));
  EXPECT_EQ(lines, std::vector<std::string>{"1+1 = 2"});
  EXPECT_EQ(history, std::vector<std::string>{"1+1"});
  EXPECT_EQ(left, tooLong);
}

TEST_F(CalculateTest, AnEmptyBoxAddsNothingAndTakesTheFocusBack) {
  bool focused = false;
  std::vector<std::string> lines;
  script.Click(IDC_CALCULATE).Then([&] {
    lines = Lines();
    focused = GetFocus() == Item(IDC_EXPRESSION);
  });
  Run();
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(focused);
}

TEST_F(CalculateTest, OnlyTheNewLineIsSelectedAndTheListMovesDownByOneLine) {
  std::vector<int> selected;
  int topAtEnd = -1, topAfterScrollingUp = -1;
  int count = 0;
  for (int i = 0; i < 20; ++i) script.Type(std::to_string(i)).Press(VK_RETURN);
  script.Then([&] {
    count = static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETCOUNT));
    topAtEnd = TopIndex();
    // Selects all 20 lines and scrolls away from the end, so that the next entry has an old
    // selection to clear and a known top index of 2 to move from.
    SendMessage(Item(IDC_RESULTS), LB_SELITEMRANGE, TRUE, MAKELONG(0, 19));
    SendMessage(Item(IDC_RESULTS), LB_SETTOPINDEX, 2);
  });
  script.Type("20").Press(VK_RETURN).Then([&] {
    selected = SelectedLines();
    topAfterScrollingUp = TopIndex();
  });
  Run();
  EXPECT_EQ(count, 20);
  // Each new line stayed in sight, so the list has scrolled to show the last ones.
  EXPECT_GT(topAtEnd, 0);
  EXPECT_EQ(selected, std::vector<int>{20});
  EXPECT_EQ(topAfterScrollingUp, 3);
}

// A list that shows its last line keeps its newest line in sight, also when that line is wide
// enough to bring the horizontal scroll bar, which takes a row; a list scrolled up moves down by
// one line and no more. The list is given its height here, and filled to exactly as many lines as
// it shows, plus `extraLines`.
TEST_F(CalculateTest, AListAtItsEndShowsTheNewestLineWhenTheScrollBarTakesARow) {
  struct Row {
    const char* id;
    int height;
    int extraLines;
    bool scrolledUp;
  } rows[] = {
      {"exactly-full-low", 3, 0, false},
      {"exactly-full-tall", 12, 0, false},
      {"scrolled-to-its-end", 6, 3, false},
      {"scrolled-up", 6, 3, true},
  };
  // Builds "1+2+...+30": 51 digits and 29 plus signs, 80 characters. With " = 465" the line has
  // 86, meant to be wider than the list.
  std::string wide = "1";
  for (int term = 2; term <= 30; ++term) wide += "+" + std::to_string(term);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    int topBefore = -1, topAfterWide = -1, topAfterNext = -1, last = -1, rowsWithBar = 0;
    bool wideShown = false, nextShown = false, barShown = false;
    // Tells whether the lowest visible row is the newest line. It also stores that line's index in
    // `last`, which the final check uses after the second call.
    auto newestShown = [&last] {
      std::optional<platform::view::ListBoxView> view = platform::view::ReadListBox(Item(IDC_RESULTS));
      last = static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETCOUNT)) - 1;
      return view && !view->shown.empty() && view->shown.back().index == last;
    };
    input.Then([&] {
      HWND list = Item(IDC_RESULTS);
      RECT frame = platform::WindowSystem::the().Find(list)->Frame();
      MoveWindow(list, frame.left, frame.top, frame.right - frame.left, row.height, TRUE);
      int shows = platform::view::ReadListBox(list)->rows;
      // How many lines fill the list is known only once it has its new height, so they cannot be
      // scripted beforehand. The step sends the Calculate command to the dialog itself, once per
      // line.
      for (int line = 0; line < shows + row.extraLines; ++line) {
        SetWindowText(Item(IDC_EXPRESSION), "1");
        SendMessage(Dialog(), WM_COMMAND, MAKELONG(IDC_CALCULATE, BN_CLICKED), static_cast<LPARAM>(Item(IDC_CALCULATE)));
      }
      if (row.scrolledUp) SendMessage(list, LB_SETTOPINDEX, 0);
      topBefore = TopIndex();
    });
    Enter(input, wide).Then([&] {
      wideShown = newestShown();
      topAfterWide = TopIndex();
      std::optional<platform::view::ListBoxView> view = platform::view::ReadListBox(Item(IDC_RESULTS));
      barShown = view->horizontal.has_value();
      rowsWithBar = view->rows;
    });
    input.Type("2").Press(VK_RETURN).Then([&] {
      nextShown = newestShown();
      topAfterNext = TopIndex();
    });
    input.Click(IDCANCEL);
    Run(input);
    // Without the scroll bar no row is lost and the case would prove nothing, so this stops the
    // test instead of letting it pass.
    ASSERT_TRUE(barShown) << "the wide line is not wider than the list";
    ASSERT_GT(rowsWithBar, 0);
    if (row.scrolledUp) {
      // Scrolled to the top, topBefore is 0: the wide line moves the top to 1 and the next line to
      // 2, even though the newest lines stay out of sight.
      EXPECT_EQ(topAfterWide, topBefore + 1);
      EXPECT_EQ(topAfterNext, topBefore + 2);
    } else {
      EXPECT_TRUE(wideShown);
      EXPECT_TRUE(nextShown);
      // The list must end exactly at its newest line. With 5 lines and 2 rows left beside the bar,
      // `last` is 4 and the top must be 4 + 1 - 2 = 3.
      EXPECT_EQ(topAfterNext, last + 1 - rowsWithBar);
    }
  }
}

TEST_F(CalculateTest, TheHorizontalExtentFollowsTheLongestLineOnly) {
  int afterLong = 0, afterShort = 0, afterShortFirst = 0;
  script.Type("1").Press(VK_RETURN).Then([&] { afterShortFirst = Extent(); });
  Enter(script, std::string(200, ' ') + "1").Then([&] { afterLong = Extent(); });
  script.Type("2").Press(VK_RETURN).Then([&] { afterShort = Extent(); });
  Run();
  // "1 = 1" and a margin of one "0", in a cell per character.
  EXPECT_EQ(afterShortFirst, 6);
  // 200 spaces and "1" are 201 characters, " = 1" adds 4 and the margin 1. The short line that
  // follows must not shrink the extent again.
  EXPECT_EQ(afterLong, 206);
  EXPECT_EQ(afterShort, 206);
}

TEST_F(CalculateTest, AFullListTakesNoLineChangesNothingAndSaysSoOnce) {
  // Must come before Run, because a list takes its capacity when it is created.
  platform::ItemList::SetCapacityOfNewLists(2);
  std::vector<std::string> lines, history;
  std::vector<int> positions, selected;
  std::string left;
  script.Type("1").Press(VK_RETURN).Type("2").Press(VK_RETURN).Type("3+3").Press(VK_RETURN);
  Answer();
  script.Then([&] {
    lines = Lines();
    positions = ResultPositions();
    selected = SelectedLines();
    history = History();
    left = Expression();
  });
  Run();
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"The results list is full. Empty it to calculate more.", "Reckoner",
                                           MB_OK | MB_ICONEXCLAMATION}}));
  EXPECT_EQ(lines, (std::vector<std::string>{"1 = 1", "2 = 2"}));
  EXPECT_EQ(positions, (std::vector<int>{4, 4}));
  // The refused entry leaves the selection on the last line that fitted, stays out of the history
  // and remains in the box, so the user can empty the list and press Enter again.
  EXPECT_EQ(selected, std::vector<int>{1});
  EXPECT_EQ(history, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(left, "3+3");
}

}  // namespace
}  // namespace test
