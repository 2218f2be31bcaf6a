#include <gtest/gtest.h>

#include "app/RunReckoner.h"
#include "tests/program/ProgramFixture.h"

// Files named when the program starts: dropped on the expression box once the window is up, with
// everything a drop of them by the user would do.
namespace test {
namespace {

class FilesAtStartTest : public ProgramTest {
 protected:
  int RunWithFiles(std::vector<std::string> files) {
    FrontEndServices services;
    services.input = &script;
    services.filesAtStart = std::move(files);
    services.executablePath = Executable();
    char name[] = "reckoner";
    char* argv[] = {name, nullptr};
    return RunReckoner(1, argv, services);
  }
};

TEST_F(FilesAtStartTest, TheyAreCalculatedInOrderBeforeTheUsersInputAndAMissingOneIsReported) {
  std::string first = WriteFile("first.txt", "1\n2\n");
  std::string second = WriteFile("-second.txt", "3\n");
  std::vector<std::string> dropped;
  std::vector<std::string> typed;
  Answer();
  script.Then([&] { dropped = Lines(); });
  script.Type("4").Press(VK_RETURN).Then([&] { typed = Lines(); }).Click(IDCANCEL);
  EXPECT_EQ(RunWithFiles({first, (m_root.Path() / "missing.txt").string(), second}), 0);
  EXPECT_EQ(dropped, (std::vector<std::string>{"1 = 1", "2 = 2", "3 = 3"}));
  EXPECT_EQ(typed, (std::vector<std::string>{"1 = 1", "2 = 2", "3 = 3", "4 = 4"}));
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Could not open file", "reckoner", MB_OK | MB_ICONSTOP}}));
}

// A line that never ends (gigabytes without a line feed) would hold the window for minutes.
TEST_F(FilesAtStartTest, EscapeStopsTheirDropAndTheWindowGoesOn) {
  std::string endless = WriteFile("endless.txt", "1+1\n");
  std::filesystem::resize_file(endless, std::uintmax_t{1} << 30);
  std::string next = WriteFile("next.txt", "9\n");
  std::vector<std::string> lines;
  script.DuringWork(platform::KeyChord(VK_ESCAPE, Modifiers::None));
  script.Type("7").Press(VK_RETURN).Then([&] { lines = Lines(); }).Click(IDCANCEL);
  Answer();
  EXPECT_EQ(RunWithFiles({endless, next}), 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1+1 = 2");
  EXPECT_EQ(lines[1].substr(0, 6), " >> = ");
  EXPECT_EQ(lines[2], "7 = 7");
  EXPECT_EQ(shown, std::vector<ShownMessage>{});
}

}  // namespace
}  // namespace test
