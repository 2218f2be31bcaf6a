/*
 * Checks Keep Results from two sides. The fixture's tests run the whole program with scripted
 * input, usually once to keep a session or plant a kept file and once more to see what comes back;
 * the settings and the kept file on disk carry the state from one run to the next. The later tests
 * leave the window out and pass texts through WriteKeptResults and ReadKeptResults by way of a
 * source that is asked by index and a sink that is handed each record. Steps in a script run in
 * the order they are queued, so a value is captured inside a step while the window exists and
 * compared after the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/controls/ItemList.h"
#include "platform/menus/SystemMenu.h"
#include "platform/view/ControlViews.h"
#include "tests/program/ProgramFixture.h"
#include "keptfile/KeptFile.h"

// Keep Results in the system menu: the results list and the history saved at the end and brought
// back at the next start, and files that cannot be taken back.
namespace test {
namespace {

using namespace std::string_literals;

// The list capacity and the working hook outlive a single run, so a test that changes either
// relies on TearDown here to put it back.
class KeepResultsTest : public ProgramTest {
 protected:
  // Runs after a failed assertion too, so a small capacity or a hook that refers to a finished
  // test's locals does not reach the next test.
  void TearDown() override {
    platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
    platform::WindowSystem::the().SetWorkingHook(nullptr, {});
    ProgramTest::TearDown();
  }
  // The command carries no on or off: it flips the choice. Sent with Keep Results off it turns it
  // on, and sent again it turns it off.
  static void ChooseKeepResults() { SendMessage(Dialog(), WM_SYSCOMMAND, IDM_KEEP_RESULTS, 0); }
  // Looks the item up in the open window's own copy of the system menu, so it works only inside a
  // script step. It gives null when the item is not there, and the pointer refers into the menu,
  // so callers read it at once.
  static const platform::MenuItem* KeepItem() {
    for (const platform::MenuItem& item : platform::FindMenu(GetSystemMenu(Dialog(), FALSE))->items)
      if (item.id == IDM_KEEP_RESULTS && !item.IsSeparator()) return &item;
    return nullptr;
  }
  // One run that calculates `texts` with Keep Results turned on first.
  void RunKeeping(const std::vector<std::string>& texts) {
    // Uses an input of its own, which leaves the fixture's script free for the run that follows.
    // Keep Results must be off beforehand, since the step below would otherwise turn it off.
    ScriptedInput input;
    input.Then(ChooseKeepResults);
    for (const std::string& text : texts) input.Type(text).Press(VK_RETURN);
    input.Click(IDCANCEL);
    Run(input);
  }
  void WriteKept(const std::string& bytes) const {
    // A test may plant the file before the program has ever saved one, so the folder may not exist
    // yet.
    std::filesystem::create_directories(KeptResultsFile().parent_path());
    Write(KeptResultsFile(), bytes);
  }
};

TEST_F(KeepResultsTest, OffUntilChosenAndThenNothingIsWrittenOrKept) {
  // Starts as the opposite of what is expected, so the test fails if the step that reads it never
  // runs. The "x" in the lists further down does the same.
  bool checked = true;
  std::string itemText;
  script.Then([&] {
    checked = KeepItem()->IsChecked();
    itemText = KeepItem()->text;
  });
  script.Type("2+3").Press(VK_RETURN).Click(IDCANCEL);
  Run();
  EXPECT_EQ(itemText, "&Keep Results");
  EXPECT_FALSE(checked);
  EXPECT_FALSE(std::filesystem::exists(KeptResultsFile()));
  EXPECT_EQ(ReadSettings().find("KeepResults"), std::string::npos) << ReadSettings();

  // A second start shows that nothing came back, which the missing file alone would not prove.
  std::vector<std::string> lines{"x"};
  ScriptedInput second;
  second.Then([&] { lines = Lines(); }).Click(IDCANCEL);
  Run(second);
  EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(KeepResultsTest, TheNextStartHasTheLinesWithTheirResultsAndTheHistory) {
  // Forty additions make 81 characters and the result 41, a line wide enough to need a horizontal
  // extent. Its result starts at 81 + 3 = 84, after the " = ".
  std::string wide = "1";
  for (int i = 0; i < 40; ++i) wide += "+1";
  // One line of each kind: a result, a comment, an error and a wide line. Only those with a result
  // have a position other than 0; in "2+3 = 5" it is 6.
  RunKeeping({"2+3", ";subtotal", "2*/3", wide});
  EXPECT_NE(ReadSettings().find("KeepResults=1"), std::string::npos) << ReadSettings();

  std::vector<std::string> lines, history;
  std::vector<int> positions;
  bool checked = false;
  int extent = 0;
  std::string recalled;
  std::vector<int> selected;
  ScriptedInput input;
  input.Then([&] {
    lines = Lines();
    selected = SelectedLines();
    positions = ResultPositions();
    history = History();
    checked = KeepItem()->IsChecked();
    // The extent has to be worked out again for restored lines; it is not in the file.
    extent = static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETHORIZONTALEXTENT));
  });
  // Recall and Addition work on the restored lines as on new ones.
  input.Press('1', Modifiers::Control).Then([&] { recalled = Expression(); }).Click(IDCANCEL);
  Run(input);
  EXPECT_EQ(lines, (std::vector<std::string>{"2+3 = 5", ";subtotal", "2*/3 = Power expected", wide + " = 41"}));
  EXPECT_EQ(positions, (std::vector<int>{6, 0, 0, static_cast<int>(wide.size()) + 3}));
  // The newest line is selected, as its Calculate left it.
  EXPECT_EQ(selected, std::vector<int>{3});
  // The history runs from newest to oldest, the reverse of the list.
  EXPECT_EQ(history, (std::vector<std::string>{wide, "2*/3", ";subtotal", "2+3"}));
  EXPECT_TRUE(checked);
  EXPECT_GT(extent, 0);
  // This is the result of the first line, the text from position 6 on, and not the 41 of the
  // selected line. A lost position would show here.
  EXPECT_EQ(recalled, "5");
}

// A front end that shows the screen during long work sees the kept lines all at once: the restore
// is over before anything is shown.
TEST_F(KeepResultsTest, ALongRestoreIsWholeBeforeAnythingIsShown) {
  // Each record is position 0 and a number as its text, so the file reads "0 0", "0 1" and so on
  // up to "0 4999".
  constexpr int kKept = 5000;
  std::string bytes = "Reckoner results 1\nlines " + std::to_string(kKept) + "\n";
  for (int i = 0; i < kKept; ++i) bytes += "0 " + std::to_string(i) + "\n";
  WriteSettings("[Settings]\nKeepResults=1\n");
  WriteKept(bytes + "history 0\n");
  std::vector<int> shownCounts;
  platform::WindowSystem::the().SetWorkingHook(
      [&] {
        // The hook can come while a top-level window has no results list, and such a window adds
        // no count.
        for (HWND window : platform::WindowSystem::the().TopLevelWindows()) {
          if (auto list = platform::view::ReadListBox(GetDlgItem(window, IDC_RESULTS))) shownCounts.push_back(list->items->Count());
        }
      },
      std::chrono::milliseconds(0));
  int lines = 0;
  // Taken before anything is typed, so it must be exactly the kept number. The counts from the
  // hook may be higher, as the later calculations add lines, and so only their minimum is held
  // against kKept.
  script.Then([&] { lines = static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETCOUNT)); });
  // Enough work in the window for the hook to be called.
  for (int i = 0; i < 20; ++i) script.Type("1+" + std::to_string(i)).Press(VK_RETURN);
  script.Click(IDCANCEL);
  Run();
  EXPECT_EQ(lines, kKept);
  // Without a single count the minimum below would be read from the end of an empty vector.
  ASSERT_FALSE(shownCounts.empty());
  EXPECT_GE(*std::min_element(shownCounts.begin(), shownCounts.end()), kKept);
}

TEST_F(KeepResultsTest, TurningItOffDeletesTheFileAndALeftoverAndKeepsTheChoice) {
  RunKeeping({"7"});
  ASSERT_TRUE(std::filesystem::exists(KeptResultsFile()));
  // What a save killed halfway leaves.
  std::filesystem::path leftover = KeptResultsFile().string() + ".new";
  // Cut off in its first record while promising a million lines. Turning the choice off has to
  // delete it without needing to read it.
  Write(leftover, "Reckoner results 2\nkept 1 0\nlines 1000000\n0 1");
  bool checked = true;
  script.Then([&] {
    ChooseKeepResults();
    checked = KeepItem()->IsChecked();
  });
  bool deletedAtOnce = false;
  // Looks while the window is still open; the check after the run shows that the close did not
  // write the file again.
  script.Then([&] { deletedAtOnce = !std::filesystem::exists(KeptResultsFile()); }).Click(IDCANCEL);
  Run();
  EXPECT_FALSE(checked);
  EXPECT_TRUE(deletedAtOnce);
  EXPECT_FALSE(std::filesystem::exists(KeptResultsFile()));
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_NE(ReadSettings().find("KeepResults=0"), std::string::npos) << ReadSettings();
}

TEST_F(KeepResultsTest, OnWithNoFileYetStartsEmptyWithoutAWord) {
  WriteSettings("[Settings]\nKeepResults=1\n");
  std::vector<std::string> lines{"x"};
  script.Then([&] { lines = Lines(); });
  // Queued though no message is expected: one that did appear would be recorded in shown instead
  // of leaving the run waiting.
  Answer();
  script.Click(IDCANCEL);
  Run();
  EXPECT_EQ(lines, std::vector<std::string>{});
  EXPECT_EQ(shown, std::vector<ShownMessage>{});
}

TEST_F(KeepResultsTest, AFileThatCannotBeTakenBackIsSetAsideAndTheNewSessionKept) {
  // One character past the bound, so only the length can be the reason for refusing it.
  std::string longLine(kLongestKeptLine + 1, '1');
  // A whole version 1 file is its title, "lines N", N records of a result position and a text,
  // "history M" and M expressions; version 2 adds a "kept" line with two numbers. Some rows are
  // near misses: 65542 is 65536 + 6 and would pass as the right position 6 if cut to 16 bits, 8
  // lies past the seven bytes of "2+3 = 5", and 6 falls on the second byte of a two-byte
  // character. The s suffix keeps the bytes after a NUL in the literal.
  struct Row {
    const char* id;
    std::string bytes;
  } rows[] = {
      {"truncated-record", "Reckoner results 1\nlines 2\n6 2+3 = 5\n6 2+3 ="},
      {"fewer-lines-than-said", "Reckoner results 1\nlines 2\n6 2+3 = 5\nhistory 0\n"},
      {"no-history", "Reckoner results 1\nlines 0\n"},
      {"not-ours", "[Settings]\nOutput=1\n"},
      {"a-later-version", "Reckoner results 2\nlines 0\nhistory 0\n"},
      {"empty", ""},
      {"position-beyond-its-line", "Reckoner results 1\nlines 1\n8 2+3 = 5\nhistory 0\n"},
      {"position-inside-a-character", "Reckoner results 1\nlines 1\n6 \xC3\xA9 = \xC3\xA9\xC3\xA9\nhistory 0\n"},
      {"no-file-number", "Reckoner results 2\nlines 0\nhistory 0\n"},
      {"position-not-a-number", "Reckoner results 1\nlines 1\nsix 2+3 = 5\nhistory 0\n"},
      {"position-beyond-16-bits", "Reckoner results 1\nlines 1\n65542 2+3 = 5\nhistory 0\n"},
      {"line-too-long", "Reckoner results 1\nlines 1\n0 " + longLine + "\nhistory 0\n"},
      {"expression-too-long", "Reckoner results 1\nlines 0\nhistory 1\n" + std::string(256, '1') + "\n"},
      {"unknown-escape", "Reckoner results 1\nlines 1\n0 a\\tb\nhistory 0\n"},
      {"a-nul-in-a-line", "Reckoner results 1\nlines 1\n0 2+3\0 = 5\nhistory 0\n"s},
      {"a-nul-late-in-a-line", "Reckoner results 1\nlines 1\n0 1+2+3+4+5+6+7\0 = 28\nhistory 0\n"s},
      {"a-nul-in-an-expression", "Reckoner results 1\nlines 0\nhistory 1\n1+2+3+4+5\0\n"s},
      {"more-than-the-list-holds", "Reckoner results 1\nlines 3\n0 1\n0 2\n0 3\nhistory 0\n"},
      {"huge-count", "Reckoner results 1\nlines 99999999999999999999\n"},
      {"something-after", "Reckoner results 1\nlines 0\nhistory 0\nmore\n"},
      // Only what the writer writes: its numbers have no leading zeros, its returns are escaped.
      {"a-count-with-a-leading-zero", "Reckoner results 1\nlines 0\nhistory 01\n1\n"},
      {"a-position-with-a-leading-zero", "Reckoner results 1\nlines 1\n06 2+3 = 5\nhistory 0\n"},
      {"a-file-number-with-a-leading-zero", "Reckoner results 2\nkept 07 0\nlines 0\nhistory 0\n"},
      {"a-first-line-with-a-leading-zero", "Reckoner results 2\nkept 7 00\nlines 0\nhistory 0\n"},
      {"a-bare-return-in-a-line", "Reckoner results 1\nlines 1\n0 2+3\r\nhistory 0\n"},
  };
  std::filesystem::path aside = KeptResultsFile().string() + ".unreadable";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Applies to lists made from now on, so it comes before the run. Two lines are enough for the
    // new session and one too few for the row with three.
    platform::ItemList::SetCapacityOfNewLists(2);
    WriteSettings("[Settings]\nKeepResults=1\n");
    // Removes the previous row's file, so that what is found there afterwards was set aside for
    // this row.
    std::filesystem::remove(aside);
    WriteKept(row.bytes);
    shown.clear();
    std::vector<std::string> lines{"x"}, history{"x"};
    ScriptedInput input;
    input.Then([&] {
      lines = Lines();
      history = History();
    });
    AnswerMessageBox(input, shown);
    input.Type("4").Press(VK_RETURN).Click(IDCANCEL);
    Run(input);
    // Nothing is taken in part: the truncated file has a sound first record, and even that one
    // must not show.
    EXPECT_EQ(lines, std::vector<std::string>{});
    EXPECT_EQ(history, std::vector<std::string>{});
    EXPECT_EQ(shown, (std::vector<ShownMessage>{{"The kept results in " + KeptResultsFile().string() +
                                                      " could not be read: the file is damaged or not one of "
                                                      "Reckoner's. The list starts empty, and the file is set aside as " +
                                                      aside.string() + "; the results of this window will be kept as usual.",
                                                  "Reckoner", MB_OK | MB_ICONEXCLAMATION}}));
    // Compared byte for byte, NULs included: setting aside moves the file's contents on unchanged.
    EXPECT_EQ(Read(aside), row.bytes);
    // The session of that start was kept as usual, and the next start shows it without a word.
    shown.clear();
    ScriptedInput next;
    next.Then([&] { lines = Lines(); });
    AnswerMessageBox(next, shown);
    next.Click(IDCANCEL);
    Run(next);
    EXPECT_EQ(lines, std::vector<std::string>{"4 = 4"});
    EXPECT_EQ(shown, std::vector<ShownMessage>{});
  }
}

TEST(KeptResultsFileTest, TextsThatLookLikeTheFormatComeBackAsTheyWere) {
  TemporaryFolder folder;
  // The folder "kept" does not exist yet, so the writer has to make it.
  std::string path = (folder.Path() / "kept" / "results").string();
  // Positions count the bytes of the text itself, not of its escaped form: in the first text the 1
  // stands at 7, after a, a backslash, n, b and " = ". That backslash and n must come back as two
  // characters and not as a line feed.
  const std::vector<std::pair<std::string, std::uint16_t>> lines = {
      {"a\\nb = 1", 7}, {"tab\there\r\nand a line feed = 2", 28}, {"", 0}, {"history 1", 0},
      {"1+2+3+4+5+6+7+8\\ = 36", 18}};
  const std::vector<std::string> history = {"\\", "lines 5", "", "1+2+3+4+5+6+7+8\n"};
  KeptResultsSource source;
  source.lineCount = lines.size();
  source.line = [&](std::size_t i) { return KeptLine{lines[i].first, lines[i].second}; };
  source.expressionCount = history.size();
  source.expression = [&](std::size_t i) { return std::string_view(history[i]); };
  ASSERT_TRUE(WriteKeptResults(path, source));

  std::vector<std::pair<std::string, std::uint16_t>> readLines;
  std::vector<std::string> readHistory;
  KeptResultsSink sink;
  sink.mostLines = sink.mostExpressions = 10;
  sink.line = [&](const KeptLine& line) {
    // The reader promises a NUL right behind each line's text, so the text can be used as a C
    // string without a copy.
    EXPECT_EQ(line.text.data()[line.text.size()], '\0');
    readLines.emplace_back(line.text, line.resultPosition);
    return true;
  };
  sink.expression = [&](std::string_view expression) {
    readHistory.emplace_back(expression);
    return true;
  };
  ASSERT_EQ(ReadKeptResults(path, sink).reading, KeptReading::Read);
  EXPECT_EQ(readLines, lines);
  EXPECT_EQ(readHistory, history);
  // The writer must leave no ".new" file behind once it has succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// The reader looks at a record eight bytes at a time: an escape, a NUL or a bare carriage return
// counts wherever it stands in its record, at the start, inside or at the end of those eight
// bytes, and nowhere else.
TEST(KeptResultsFileTest, AnEscapeANulOrABareReturnCountsWhereverItStands) {
  TemporaryFolder folder;
  std::string path = (folder.Path() / "results").string();
  std::vector<std::string> texts;
  // Lengths up to 20 cover records shorter than eight bytes, two full groups of eight and a rest
  // of four. With every place and three characters that makes 210 * 3 = 630 texts.
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      // These three are escaped by the writer and must come back. A NUL is missing here because a
      // record that holds one is refused, as the second half of the test checks.
      for (char special : {'\\', '\n', '\r'}) {
        texts.push_back(std::string(length, '7'));
        texts.back()[at] = special;
      }
    }
  }
  KeptResultsSource source;
  source.lineCount = source.expressionCount = texts.size();
  source.line = [&](std::size_t i) { return KeptLine{texts[i], 0}; };
  source.expression = [&](std::size_t i) { return std::string_view(texts[i]); };
  ASSERT_TRUE(WriteKeptResults(path, source));
  std::vector<std::string> lines, expressions;
  KeptResultsSink sink;
  sink.mostLines = sink.mostExpressions = texts.size();
  sink.line = [&](const KeptLine& line) {
    lines.emplace_back(line.text);
    return true;
  };
  sink.expression = [&](std::string_view expression) {
    expressions.emplace_back(expression);
    return true;
  };
  ASSERT_EQ(ReadKeptResults(path, sink).reading, KeptReading::Read);
  EXPECT_EQ(lines, texts);
  EXPECT_EQ(expressions, texts);

  for (std::size_t at = 0; at < 20; ++at) {
    SCOPED_TRACE(at);
    for (char bare : {'\0', '\r'}) {
      std::string text(20, '7');
      text[at] = bare;
      for (const std::string& bytes : {"Reckoner results 1\nlines 1\n0 " + text + "\nhistory 0\n",
                                       "Reckoner results 1\nlines 0\nhistory 1\n" + text + "\n"}) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(ReadKeptResults(path, sink).reading, KeptReading::Refused) << static_cast<int>(bare);
      }
    }
  }
}

TEST(KeptResultsFileTest, AListOfThousandsComesBackWholeInItsOrder) {
  TemporaryFolder folder;
  std::string path = (folder.Path() / "results").string();
  std::vector<std::string> lines;
  // For i = 7 the line is "7*3+0.25 = 21.25". The number in front makes each line unique, so a
  // lost, doubled or swapped record shows in the comparison.
  for (int i = 0; i < 20000; ++i) lines.push_back(std::to_string(i) + "*3+0.25 = " + std::to_string(i * 3) + ".25");
  KeptResultsSource source;
  source.lineCount = lines.size();
  source.line = [&](std::size_t i) { return KeptLine{lines[i], 1}; };
  source.expression = [](std::size_t) { return std::string_view(); };
  ASSERT_TRUE(WriteKeptResults(path, source));
  // Makes sure the file really is large, over 4 * 65536 = 262144 bytes, so the test cannot quietly
  // turn into one of a small file.
  ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{4} << 16);

  std::vector<std::string> read;
  KeptResultsSink sink;
  sink.mostLines = lines.size();
  sink.line = [&](const KeptLine& line) {
    read.emplace_back(line.text);
    return true;
  };
  sink.expression = [](std::string_view) { return true; };
  ASSERT_EQ(ReadKeptResults(path, sink).reading, KeptReading::Read);
  EXPECT_EQ(read, lines);
}

}  // namespace
}  // namespace test
