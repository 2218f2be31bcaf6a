/*
 * Drops real files on the expression box and checks which lines reach the results list, which
 * messages appear and what remains in the box. The files are written to the test's own directory,
 * the drop is queued as input, and Run plays it to the end. The second fixture deals with drops
 * that are interrupted: it feeds input in while the drop is at work, and uses files so long that a
 * drop that missed the interruption would give a different list. Two kinds of state need cleaning
 * up, the capacity of new lists and the registered change listener.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/controls/ItemList.h"
#include "tests/program/ProgramFixture.h"

// Files dropped on the expression box: each line calculated as if typed, in the order of the drop.
namespace test {
namespace {

class DroppedFilesTest : public ProgramTest {
 protected:
  void TearDown() override {
    platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
    ProgramTest::TearDown();
  }
  // The lines of the results list after dropping `paths` on the box.
  std::vector<std::string> LinesAfterDropping(const std::vector<std::string>& paths) {
    ScriptedInput input;
    std::vector<std::string> lines;
    input.DropFiles(paths, IDC_EXPRESSION);
    input.Then([&] { lines = Lines(); });
    Run(input);
    return lines;
  }
};

TEST_F(DroppedFilesTest, EachLineIsCalculatedAsTyped) {
  const std::string line255 = std::string(254, ' ') + "1";
  // 15 characters and 241 plus signs make 256, one more than a line may have. The expected line is
  // cut back to "1+2+3+4+5+6+7+8" and marked with " >>", and the rest of the long line does not
  // turn up as a line of its own.
  const std::string line256 = "1+2+3+4+5+6+7+8" + std::string(241, '+');
  struct Row {
    const char* id;
    std::string bytes;
    std::vector<std::string> lines;
  } rows[] = {
      {"lf", "1+1\n2*3\n", {"1+1 = 2", "2*3 = 6"}},
      {"crlf-like-lf", "1+1\r\n2*3\r\n", {"1+1 = 2", "2*3 = 6"}},
      {"empty-lines-skipped", "\n\r\n1\n\n", {"1 = 1"}},
      {"empty-file", "", {}},
      {"last-line-without-lf", "1\n2", {"1 = 1", "2 = 2"}},
      {"line-of-255", line255 + "\n", {line255 + " = 1"}},
      {"line-of-256-cut", line256 + "\n3\n", {"1+2+3+4+5+6+7+8 >> = ", "3 = 3"}},
      {"last-line-of-256-cut", "3\n" + line256, {"3 = 3", "1+2+3+4+5+6+7+8 >> = "}},
      {"comment-and-spaces", ";total\n  \n", {";total", "   = "}},
      {"binary-junk", std::string("\x01\xFF\xFE", 3) + "\n7\n", {std::string("\x01\xFF\xFE", 3) + " = ", "7 = 7"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    std::string path = WriteFile("sums.txt", row.bytes);
    std::vector<std::string> lines = LinesAfterDropping({path});
    ASSERT_EQ(lines.size(), row.lines.size());
    // Compares only as much as the row gives, so that the wording after " = " stays open for lines
    // that cannot be calculated.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, row.lines[i].size()), row.lines[i]);
  }
}

TEST_F(DroppedFilesTest, SeveralFilesGoInDropOrderAndOneThatCannotBeOpenedIsReportedAndSkipped) {
  std::string first = WriteFile("first.txt", "1\n");
  std::string second = WriteFile("second file \xC3\xA4.txt", "2\n");
  std::filesystem::create_directory(m_root.Path() / "a directory");
  std::vector<std::string> lines;
  // The two paths that cannot be opened stand between and after the good ones, which shows that
  // each is reported and the drop goes on. The results follow the drop, "2" before "1", and not
  // the names.
  script.DropFiles({second, (m_root.Path() / "missing.txt").string(), first, (m_root.Path() / "a directory").string()},
                   IDC_EXPRESSION);
  Answer();
  Answer();
  script.Then([&] { lines = Lines(); });
  Run();
  EXPECT_EQ(lines, (std::vector<std::string>{"2 = 2", "1 = 1"}));
  ShownMessage cannotOpen{"Could not open file", "reckoner", MB_OK | MB_ICONSTOP};
  EXPECT_EQ(shown, (std::vector<ShownMessage>{cannotOpen, cannotOpen}));
}

TEST_F(DroppedFilesTest, ALongPathIsTakenWhole) {
  std::filesystem::path directory = m_root.Path();
  // Six names of 60 characters with their separators give at least 366 characters, beyond the 260
  // of the Windows MAX_PATH, while each name alone stays within what file systems commonly allow.
  for (int i = 0; i < 6; ++i) directory /= std::string(60, static_cast<char>('a' + i));
  std::filesystem::create_directories(directory);
  Write(directory / "sums.txt", "40+2\n");
  EXPECT_GT((directory / "sums.txt").string().size(), 260u);
  EXPECT_EQ(LinesAfterDropping({(directory / "sums.txt").string()}), std::vector<std::string>{"40+2 = 42"});
}

TEST_F(DroppedFilesTest, AReadErrorEndsTheDropWithTheFrameworksMessageAndKeepsWhatWasCalculated) {
  std::string before = WriteFile("before.txt", "1\n");
  std::string after = WriteFile("after.txt", "3\n");
  std::vector<std::string> lines;
  // Opens as a regular file and fails with an I/O error on the first read.
  script.DropFiles({before, "/proc/self/mem", after}, IDC_EXPRESSION);
  Answer();
  script.Then([&] { lines = Lines(); });
  Run();
  // Unlike a file that cannot be opened, a failed read ends the whole drop: the line from the
  // first file stays and the "3" of the last file is never calculated.
  EXPECT_EQ(lines, std::vector<std::string>{"1 = 1"});
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Internal application error.", "reckoner", MB_OK | MB_ICONEXCLAMATION}}));
}

TEST_F(DroppedFilesTest, AFullListStopsTheDropAtTheFirstLineThatDoesNotFitWithOneMessage) {
  platform::ItemList::SetCapacityOfNewLists(2);
  std::string first = WriteFile("first.txt", "1\n2\n3\n4\n");
  std::string second = WriteFile("second.txt", "5\n");
  std::vector<std::string> lines;
  std::string left;
  script.DropFiles({first, second}, IDC_EXPRESSION);
  Answer();
  // The second answer waits for a message that must not come. If the drop went on to "4" or to the
  // second file, another box would be recorded and the count below would be 2.
  Answer();
  script.Then([&] {
    lines = Lines();
    left = Expression();
  });
  Run();
  EXPECT_EQ(lines, (std::vector<std::string>{"1 = 1", "2 = 2"}));
  EXPECT_EQ(shown.size(), 1u);
  // The line that did not fit stays in the box, as a typed one does when the list is full.
  EXPECT_EQ(left, "3");
}

// Cut at the NUL, the path would open another file than the one named.
TEST_F(DroppedFilesTest, APathHoldingANulNamesNoFile) {
  std::string victim = WriteFile("victim.txt", "6*7\n");
  std::vector<std::string> lines;
  // The NUL is added as a string of length 1, because a literal would end at it and the path would
  // lose its tail.
  script.DropFiles({victim + std::string(1, '\0') + ".png"}, IDC_EXPRESSION);
  Answer();
  script.Then([&] { lines = Lines(); });
  Run();
  EXPECT_EQ(lines, std::vector<std::string>{});
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Could not open file", "reckoner", MB_OK | MB_ICONSTOP}}));
}

TEST_F(DroppedFilesTest, AFifoIsNoFileToCalculate) {
  std::string fifo = (m_root.Path() / "fifo").string();
  // Opening a FIFO for reading normally blocks until somebody writes to it, and here nobody does.
  // The program has to turn it down without waiting.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  script.DropFiles({fifo}, IDC_EXPRESSION);
  Answer();
  Run();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Could not open file");
}

// A long drop can be stopped: Escape or a close request ends it after the line being calculated.
class StoppedDropTest : public DroppedFilesTest {
 protected:
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is.
    platform::WindowSystem::the().RemoveChangeListener(m_listener);
    DroppedFilesTest::TearDown();
  }
  // A file with a line that never ends in practice: a gigabyte of NUL bytes and no line feed,
  // made sparse, so that it costs no disk. A drop that is not stopped reads on to its "5".
  std::string EndlessLineFile() {
    std::string path = WriteFile("endless.txt", "1+1\n2*3\n");
    // Growing the file comes before appending, so the zero bytes lie between the two sums and the
    // "5". The long line has 2^30 - 8 bytes, since the sums take up 8.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n5\n";
    return path;
  }
  std::string ManyLinesFile() {
    std::string lines;
    for (int line = 0; line < kManyLines; ++line) lines += "1+1\n";
    return WriteFile("many.txt", lines);
  }
  // Counts the lines that go into the results list, also once the window has closed.
  void CountAddedLines() {
    // The listener is registered from a step because the list has no handle before the program
    // runs. The count is kept in the fixture, where it can still be read after a close request has
    // destroyed the list.
    script.Then([this] {
      HWND list = Item(IDC_RESULTS);
      m_listener = platform::WindowSystem::the().AddChangeListener([this, list](const platform::ChangeEvent& event) {
        // Both ends of the range belong to it, hence the + 1: an event from 4 to 4 stands for one
        // line.
        if (event.change == platform::Change::ItemsAdded && event.window == list) m_added += event.last - event.first + 1;
      });
    });
  }

  static constexpr int kManyLines = 400000;
  int m_listener = -1;
  int m_added = 0;
};

TEST_F(StoppedDropTest, EscapeStopsTheDropKeepsTheLinesAndAsksNothing) {
  // The 7 and the Escape arrive together while the drop is at work. The Escape must take effect at
  // once, yet the 7 before it must not be lost, so the Return pressed later calculates "7 = 7".
  std::vector<platform::InputEvent> typedThenEscape = platform::KeyChord('7', Modifiers::None);
  for (const platform::InputEvent& event : platform::KeyChord(VK_ESCAPE, Modifiers::None)) typedThenEscape.push_back(event);
  std::string endless = EndlessLineFile();
  std::string many = ManyLinesFile();
  std::string next = WriteFile("next.txt", "9\n");
  struct Row {
    const char* id;
    std::string path;
  } rows[] = {{"inside-a-line-that-never-ends", endless}, {"between-lines", many}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    std::vector<std::string> lines;
    shown.clear();
    input.DropFiles({row.path, next}, IDC_EXPRESSION);
    // What the user typed meanwhile waits for the drop to end; the Escape is used up by the stop.
    input.DuringWork(typedThenEscape);
    input.Press(VK_RETURN);
    input.Then([&] { lines = Lines(); });
    input.Click(IDCANCEL);
    // Stands ready after Exit in case the Escape still led to a question. The box would then be
    // recorded in `shown`, which has to stay empty.
    AnswerMessageBox(input, shown);
    Run(input);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "7 = 7");
    if (row.path == endless) {
      // Two sums, the long line cut short, and the 7. Neither the "5" behind the long line nor the
      // "9" of the next file may appear. The cut line starts with a NUL, so no text is left before
      // " >>".
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(lines[0], "1+1 = 2");
      EXPECT_EQ(lines[1], "2*3 = 6");
      EXPECT_EQ(lines[2].substr(0, 6), " >> = ");
    } else {
      // Where the drop stops depends on timing, so the exact count is open. It only has to be less
      // than the file holds, with a line of that file directly before the 7.
      EXPECT_LT(lines.size(), static_cast<std::size_t>(kManyLines));
      EXPECT_EQ(lines[lines.size() - 2], "1+1 = 2");
    }
    EXPECT_EQ(shown, std::vector<ShownMessage>{}) << "the Escape that stopped the drop asks no question";
    EXPECT_NE(ReadSettings(), "") << "Exit closed the window";
  }
}

TEST_F(StoppedDropTest, ACloseRequestStopsTheDropAndClosesAsExitDoes) {
  struct Row {
    const char* id;
    std::vector<platform::InputEvent> request;
  } rows[] = {
      {"frame-close", {platform::FrameCommand{SC_CLOSE}}},
      {"alt-f4", platform::KeyChord(VK_F4, Modifiers::Alt)},
  };
  std::string endless = EndlessLineFile();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    std::filesystem::remove(SettingsFile());
    script = ScriptedInput();
    shown.clear();
    m_added = 0;
    // Changes the output format from its default, so that the settings saved on closing can be
    // told by "Output=1".
    script.Press('O', Modifiers::Control);
    CountAddedLines();
    script.DropFiles({endless}, IDC_EXPRESSION);
    script.DuringWork(row.request);
    Answer();
    Run();
    // The next row stores a new listener in m_listener, so the old one has to be removed while its
    // number is still known.
    platform::WindowSystem::the().RemoveChangeListener(m_listener);
    // Two sums and the cut line make 3. Had the drop read on, the "5" at the end of the file would
    // have made it 4.
    EXPECT_EQ(m_added, 3) << "the drop stopped inside its long line";
    EXPECT_NE(ReadSettings().find("Output=1"), std::string::npos) << ReadSettings();
    EXPECT_EQ(shown, std::vector<ShownMessage>{});
  }
}

}  // namespace
}  // namespace test
