/*
 * Plays scripted keys and clicks against the window and checks what a user would get from the
 * list's menu: clipboard text, message boxes and the lines left in the list. A test queues its
 * steps first (typed sums, a selection, a right click, a mnemonic), and Run then plays them in
 * that order. Steps queued with Then read the window or the clipboard midway into locals captured
 * by reference, so the expectations on those locals come after Run.
 */
#include <gtest/gtest.h>

#include "platform/memory/GlobalMemory.h"
#include "platform/menus/MenuTracking.h"
#include "tests/program/ProgramFixture.h"

// The results list's context menu: the clipboard commands with their exact bytes and their
// failures, Select All and Empty, and the ways to open the menu.
namespace test {
namespace {

class ResultsMenuTest : public ProgramTest {
 protected:
  static void SelectLines(const std::vector<int>& lines) {
    // Index -1 addresses every line at once, so the old selection is cleared and exactly `lines`
    // end up selected.
    SendMessage(Item(IDC_RESULTS), LB_SETSEL, FALSE, -1);
    for (int line : lines) SendMessage(Item(IDC_RESULTS), LB_SETSEL, TRUE, line);
  }
  // Calculates the texts, selects `lines`, and chooses the menu item by its mnemonic.
  void Choose(ScriptedInput& input, const std::vector<std::string>& texts, const std::vector<int>& lines,
              char mnemonic) {
    for (const std::string& text : texts) input.Type(text).Press(VK_RETURN);
    // The lambda holds its own copy of `lines`, because it runs after Choose has returned and the
    // caller's braced list is gone by then.
    input.Then([lines] { SelectLines(lines); }).RightClick(IDC_RESULTS).Press(static_cast<UINT>(mnemonic));
  }
};

// ID_RESULTS_COPY and ID_RESULTS_COPY_RESULTS
TEST_F(ResultsMenuTest, CopyAndCopyResultsPutTheSelectedLinesInListOrderEachEndedByCRLF) {
  struct Row {
    const char* id;
    const char* separator;
    std::vector<std::string> texts;
    std::vector<int> selected;  // in the order of selecting
    char mnemonic;
    std::string clipboard;
  } rows[] = {
      {"copy-lines", ".", {"1+1", ";note"}, {0, 1}, 'C', "1+1 = 2\r\n;note\r\n"},
      {"copy-results", ".", {"1+1", ";note"}, {0, 1}, 'R', "2\r\n"},
      {"only-errors-and-comments", ".", {"1/0", ";note"}, {0, 1}, 'R', ""},
      {"bottom-up-copied-top-down", ".", {"1", "2", "3"}, {2, 0}, 'C', "1 = 1\r\n3 = 3\r\n"},
      {"comma-as-shown", ",", {"1.5+1"}, {0}, 'R', "2,5\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ResetClipboard();
    // Written before Run, so that the program works with this row's separator: 1.5+1 is typed with
    // a point and its result is expected as 2,5.
    Write(SettingsDirectory() / "WIN.INI", std::string("[Intl]\nsDecimal=") + row.separator + "\n");
    ScriptedInput input;
    std::optional<std::string> clipboard;
    Choose(input, row.texts, row.selected, row.mnemonic);
    input.Then([&] { clipboard = ClipboardText(); });
    Run(input);
    // An unset optional equals no string, so a clipboard without text fails the row.
    EXPECT_EQ(clipboard, row.clipboard);
  }
}

TEST_F(ResultsMenuTest, ACopyThatFailsSaysWhereChangesNothingElseAndLeavesNoBlockAndNoOpenClipboard) {
  struct Row {
    const char* id;
    ClipboardCall call;
    const char* message;
  } rows[] = {
      {"open", ClipboardCall::Open, "Cannot open the Clipboard"},
      {"empty", ClipboardCall::Empty, "Cannot empty the Clipboard"},
      {"set", ClipboardCall::SetData, "Unable to set Clipboard data"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ResetClipboard();
    // The fixture's message list and script outlast a row. `shown` is compared as a whole below,
    // so a message left from the row before would fail this one.
    shown.clear();
    script = ScriptedInput();
    std::size_t blocksBefore = 0, blocksAfter = 0;
    bool closed = false;
    std::vector<std::string> lines;
    // The failure is switched on only after the sum is in the list, and the count is taken just
    // before, so the difference covers the copy alone.
    script.Type("1+1").Press(VK_RETURN).Then([&] {
      blocksBefore = LiveGlobalBlockCount();
      SetClipboardCallFails(row.call, true);
    });
    script.RightClick(IDC_RESULTS).Press('C');
    Answer();
    script.Then([&] {
      // The failure is lifted before the probe, which needs working clipboard calls to show
      // whether the copy left the clipboard closed. The blocks are counted before the probe too,
      // so that its own are not among them.
      SetClipboardCallFails(row.call, false);
      blocksAfter = LiveGlobalBlockCount();
      closed = ReceiveDesktopClipboardText("probe") != FALSE;
      lines = Lines();
    });
    Run();
    EXPECT_EQ(shown, (std::vector<ShownMessage>{{row.message, "Reckoner", MB_OK | MB_ICONEXCLAMATION}}));
    EXPECT_EQ(blocksAfter, blocksBefore);
    EXPECT_TRUE(closed);
    EXPECT_EQ(lines, std::vector<std::string>{"1+1 = 2"});
  }
}

// ID_RESULTS_SELECT_ALL
TEST_F(ResultsMenuTest, SelectAllThenCopyTakesEveryLine) {
  std::optional<std::string> clipboard;
  ScriptedInput& input = script;
  // One line is selected beforehand because the menu does not open without a selection.
  Choose(input, {"1", "2", "3"}, {1}, 'L');
  input.RightClick(IDC_RESULTS).Press('C').Then([&] { clipboard = ClipboardText(); });
  Run();
  EXPECT_EQ(clipboard, "1 = 1\r\n2 = 2\r\n3 = 3\r\n");
}

// ID_RESULTS_EMPTY
TEST_F(ResultsMenuTest, EmptyClearsTheListAndItsScrollRangeButNotTheHistory) {
  std::vector<std::string> lines, history, linesAfter;
  // Starts at -1, so the expected 0 can only come from the list.
  int extent = -1;
  Choose(script, {"1", "22222+1"}, {0}, 'E');
  script.Then([&] {
    lines = Lines();
    history = History();
    extent = static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETHORIZONTALEXTENT));
  });
  script.Type("3").Press(VK_RETURN).Then([&] { linesAfter = Lines(); });
  Run();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(extent, 0);
  EXPECT_EQ(history, (std::vector<std::string>{"22222+1", "1"}));
  EXPECT_EQ(linesAfter, std::vector<std::string>{"3 = 3"});
}

TEST_F(ResultsMenuTest, WithoutASelectedLineNoMenuOpensAndTheRightClickLeavesTheSelection) {
  bool menuOpened = false;
  std::vector<int> selected;
  script.Type("1").Press(VK_RETURN).Type("2").Press(VK_RETURN).Then([] { SelectLines({}); });
  script.RightClick(IDC_RESULTS).Then([&] { menuOpened = platform::CurrentMenu() != nullptr; });
  script.Then([] { SelectLines({0}); }).RightClick(IDC_RESULTS).Then([&] {
    selected = SelectedLines();
  });
  script.Press(VK_ESCAPE);
  Run();
  EXPECT_FALSE(menuOpened);
  EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(ResultsMenuTest, ShiftF10AndTheMenuKeyOpenTheMenuFromTheKeyboard) {
  for (auto [key, modifiers] : {std::pair{VK_F10, Modifiers::Shift}, std::pair{VK_APPS, Modifiers::None}}) {
    SCOPED_TRACE(key);
    ResetClipboard();
    ScriptedInput input;
    std::optional<std::string> clipboard;
    // Both keys go to the control that has the focus, hence the click on the list first.
    input.Type("6*7").Press(VK_RETURN).Click(IDC_RESULTS).Press(key, modifiers).Press('R').Then([&] {
      clipboard = ClipboardText();
    });
    Run(input);
    EXPECT_EQ(clipboard, "42\r\n");
  }
}

}  // namespace
}  // namespace test
