#include <gtest/gtest.h>

#include <algorithm>

#include "tests/program/KeptResultsFixture.h"

// Two windows of the program open at once with Keep Results on, as a user opens a second one
// without thinking about it: no close loses what another window kept.
namespace test {
namespace {

using Texts = std::vector<std::string>;

class KeptResultsSharedTest : public KeptResultsTest {};

TEST_F(KeptResultsSharedTest, EachCloseAddsItsWindowsLinesToWhatIsKeptNow) {
  struct Row {
    const char* id;
    bool aClosesFirst;
    bool atOnce;
  } rows[] = {{"a-then-b", true, false}, {"b-then-a", false, false}, {"at-once", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    KeepResultsOn();
    WriteKept("Reckoner results 1\nlines 1\n2 1 = 1\nhistory 1\n1\n");
    Window a = Open(Calculating({"11+1"}));
    Window b = Open(Calculating({"22+2"}));
    if (row.atOnce) {
      LetClose(a);
      LetClose(b);
      EXPECT_EQ(Ended(a), 0);
      EXPECT_EQ(Ended(b), 0);
      Kept kept = ReadKept();
      ASSERT_EQ(kept.reading, KeptReading::Read);
      // Either may have taken the lock first; both landed, the kept line before them.
      bool aFirst = kept.lines.size() == 3 && kept.lines[1] == "11+1 = 12";
      Texts aThenB{"1 = 1", "11+1 = 12", "22+2 = 24"}, bThenA{"1 = 1", "22+2 = 24", "11+1 = 12"};
      Texts historyAThenB{"22+2", "11+1", "1"}, historyBThenA{"11+1", "22+2", "1"};
      EXPECT_EQ(kept.lines, aFirst ? aThenB : bThenA);
      EXPECT_EQ(kept.history, aFirst ? historyAThenB : historyBThenA);
      continue;
    }
    const Window& first = row.aClosesFirst ? a : b;
    const Window& second = row.aClosesFirst ? b : a;
    EXPECT_EQ(Close(first), 0);
    EXPECT_EQ(Close(second), 0);
    Kept kept = ReadKept();
    ASSERT_EQ(kept.reading, KeptReading::Read);
    if (row.aClosesFirst) {
      EXPECT_EQ(kept.lines, (Texts{"1 = 1", "11+1 = 12", "22+2 = 24"}));
      EXPECT_EQ(kept.history, (Texts{"22+2", "11+1", "1"}));
    } else {
      EXPECT_EQ(kept.lines, (Texts{"1 = 1", "22+2 = 24", "11+1 = 12"}));
      EXPECT_EQ(kept.history, (Texts{"11+1", "22+2", "1"}));
    }
  }
}

// Several lines a window each, many windows closing at the same moment: every line lands once.
TEST_F(KeptResultsSharedTest, ManyClosesAtTheSameMomentAllLand) {
  KeepResultsOn();
  std::vector<Window> windows;
  for (int i = 0; i < 6; ++i)
    windows.push_back(Open(Calculating({std::to_string(i) + "+100", std::to_string(i) + "+200"})));
  for (const Window& window : windows) LetClose(window);
  for (const Window& window : windows) EXPECT_EQ(Ended(window), 0);
  Kept kept = ReadKept();
  ASSERT_EQ(kept.reading, KeptReading::Read);
  Texts sorted = kept.lines;
  std::sort(sorted.begin(), sorted.end());
  Texts expected;
  for (int i = 0; i < 6; ++i) {
    expected.push_back(std::to_string(i) + "+100 = " + std::to_string(i + 100));
    expected.push_back(std::to_string(i) + "+200 = " + std::to_string(i + 200));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  EXPECT_EQ(kept.history.size(), 12u);
}

// Empty in one window gives up the lines it showed, not those another window kept after it
// started; a window that empties and closes alone keeps only what came after.
TEST_F(KeptResultsSharedTest, EmptyGivesUpOnlyTheLinesItsWindowShowed) {
  for (bool otherCloses : {true, false}) {
    SCOPED_TRACE(otherCloses ? "another window kept lines meanwhile" : "alone");
    KeepResultsOn();
    WriteKept("Reckoner results 1\nlines 1\n2 1 = 1\nhistory 1\n1\n");
    Window emptying = Open([](ScriptedInput& input) {
      input.Then([] { SendMessage(Dialog(), WM_COMMAND, ID_RESULTS_EMPTY, 0); }).Type("3+3").Press(VK_RETURN);
    });
    Window other = Open(Calculating({"2+2"}));
    if (otherCloses) {
      EXPECT_EQ(Close(other), 0);
    }
    EXPECT_EQ(Close(emptying), 0);
    if (!otherCloses) {
      Kept alone = ReadKept();
      EXPECT_EQ(alone.lines, (Texts{"3+3 = 6"}));
      EXPECT_EQ(alone.history, (Texts{"3+3", "1"}));
      // The other window, closing last, still knows which lines it showed.
      EXPECT_EQ(Close(other), 0);
      EXPECT_EQ(ReadKept().lines, (Texts{"3+3 = 6", "2+2 = 4"}));
      continue;
    }
    Kept kept = ReadKept();
    EXPECT_EQ(kept.lines, (Texts{"2+2 = 4", "3+3 = 6"}));
    EXPECT_EQ(kept.history, (Texts{"3+3", "2+2", "1"}));
  }
}

// Turned off in one window, Keep Results is off for all: a window that still had it on keeps
// nothing at its close and leaves the choice as it is.
TEST_F(KeptResultsSharedTest, AnOffInAnotherWindowWinsAtTheClose) {
  KeepResultsOn();
  WriteKept("Reckoner results 1\nlines 1\n2 1 = 1\nhistory 1\n1\n");
  Window turningOff = Open([](ScriptedInput& input) { input.Then(ChooseKeepResults); });
  Window stillOn = Open(Calculating({"5+5"}));
  EXPECT_EQ(Close(turningOff), 0);
  EXPECT_FALSE(std::filesystem::exists(KeptResultsFile()));
  EXPECT_EQ(Close(stillOn), 0);
  EXPECT_FALSE(std::filesystem::exists(KeptResultsFile()));
  EXPECT_NE(ReadSettings().find("KeepResults=0"), std::string::npos) << ReadSettings();
  EXPECT_EQ(ReadSettings().find("KeepResults=1"), std::string::npos) << ReadSettings();
}

// The file deleted and made again since a window read it is another file: an Empty in that
// window gives up none of its lines.
TEST_F(KeptResultsSharedTest, AFileMadeAgainIsNotTheOneAWindowShowed) {
  KeepResultsOn();
  WriteKept("Reckoner results 1\nlines 1\n2 1 = 1\nhistory 0\n");
  Window emptying = Open([](ScriptedInput& input) {
    input.Then([] { SendMessage(Dialog(), WM_COMMAND, ID_RESULTS_EMPTY, 0); });
  });
  Window offAndOn = Open([](ScriptedInput& input) {
    input.Then(ChooseKeepResults).Then(ChooseKeepResults).Type("7+7").Press(VK_RETURN);
  });
  EXPECT_EQ(Close(offAndOn), 0);
  EXPECT_EQ(ReadKept().lines, (Texts{"1 = 1", "7+7 = 14"}));
  EXPECT_EQ(Close(emptying), 0);
  EXPECT_EQ(ReadKept().lines, (Texts{"1 = 1", "7+7 = 14"}));
}

}  // namespace
}  // namespace test
