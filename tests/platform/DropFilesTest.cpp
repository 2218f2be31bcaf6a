/*
 * Follows a drop of files from creation to release: paths and a point go in through CreateDrop,
 * come out through DragQueryFile and DragQueryPoint, and DragFinish ends the life of the handle.
 * FetchPaths is the shared reader, which first asks for the count and then for the paths by index.
 * The last test joins the drop to CStdioFile and needs real files in a temporary directory, which
 * it removes before it compares its results.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/CStdioFile.h"
#include "platform/shell/DropFiles.h"

namespace {

namespace fs = std::filesystem;

// Used as an index, this value asks DragQueryFile for the number of paths instead of one path.
constexpr UINT kCount = 0xFFFF;

// The paths of a drop, fetched the way the expression box fetches them: into 260 bytes each.
std::vector<std::string> FetchPaths(HDROP drop) {
  std::vector<std::string> paths;
  UINT count = DragQueryFile(drop, kCount, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    char path[260];
    DragQueryFile(drop, index, path, sizeof path);
    paths.push_back(path);
  }
  return paths;
}

TEST(DropFilesTest, PathsComeBackWholeAndInTheirOrder) {
  const std::vector<std::string> paths = {
      "/home/user/my sums.txt",
      "/home/user/Zahlen/\xC3\xA4rger.txt",  // UTF-8
      "/mnt/old/\xE4\xF6\xFC.TXT",           // Latin-1 bytes, not valid UTF-8
      "/b/first-of-two",
      "/a/second-of-two",
  };
  HDROP drop = CreateDrop(paths, {40, 90});
  EXPECT_EQ(FetchPaths(drop), paths);
  POINT point;
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.x, 40);
  EXPECT_EQ(point.y, 90);
  DragFinish(drop);
}

TEST(DropFilesTest, DragQueryFileCutsToTheBuffer) {
  const std::string longPath = "/" + std::string(299, 'p');
  HDROP drop = CreateDrop({"/tmp/a.txt", longPath}, {});
  struct Case {
    const char* id;
    UINT index;
    bool withBuffer;
    UINT size;
    UINT expectedResult;
    std::string expectedText;
  };
  // With a buffer the result leaves out the terminator: 5 bytes hold "/tmp" and give 4, and 11
  // bytes just hold the 10 of "/tmp/a.txt". Without a buffer the full length comes back, 300 for
  // the long path.
  const Case cases[] = {
      {"count", kCount, false, 0, 2, ""},
      {"count-ignores-buffer", kCount, true, 8, 2, "#######"},
      {"length-without-buffer", 1, false, 0, 300, ""},
      {"fits", 0, true, 260, 10, "/tmp/a.txt"},
      {"exactly-fits", 0, true, 11, 10, "/tmp/a.txt"},
      {"cut", 0, true, 5, 4, "/tmp"},
      {"long-path-in-260-bytes", 1, true, 260, 259, longPath.substr(0, 259)},
      {"one-byte-terminator-only", 0, true, 1, 0, ""},
      {"no-room", 0, true, 0, 0, "#######"},
      {"index-beyond", 2, true, 260, 0, "#######"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<char> buffer(400, '#');
    // The terminator at index 7 makes a buffer that was not written to read as seven # characters,
    // which is what the rows that expect no write look for.
    buffer[7] = '\0';
    EXPECT_EQ(DragQueryFile(drop, c.index, c.withBuffer ? buffer.data() : nullptr, c.size), c.expectedResult);
    if (c.withBuffer) {
      EXPECT_EQ(std::string(buffer.data()), c.expectedText);
    }
  }
  DragFinish(drop);
}

TEST(DropFilesTest, AFinishedDropIsGone) {
  HDROP drop = CreateDrop({"/tmp/a.txt"}, {1, 2});
  DragFinish(drop);
  char buffer[16] = "untouched";
  EXPECT_EQ(DragQueryFile(drop, kCount, nullptr, 0), 0u);
  EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "untouched");
  POINT point{7, 7};
  EXPECT_FALSE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.x, 0);
  // Finishing the same handle a second time must do no harm, so the test ends with it.
  DragFinish(drop);
}

// A drop's paths opened as the expression box opens them: what cannot be read is refused, the
// rest is read
TEST(DropFilesTest, EachDroppedPathOpensOrIsRefusedOnItsOwn) {
  std::string pattern = testing::TempDir() + "reckoner-drop-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  std::ofstream(root / "my sums \xC3\xA4.txt") << "1+1\n";
  std::ofstream(root / "vanishes.txt") << "2+2\n";
  fs::create_directory(root / "a folder");
  std::ofstream(root / "last.txt") << "3+3";
  HDROP drop = CreateDrop({root / "my sums \xC3\xA4.txt", root / "vanishes.txt", root / "a folder",
                           root / "never there.txt", root / "last.txt"},
                          {});
  // Deleted after the drop was made, so the drop still names a file that is gone by the time it is
  // opened.
  fs::remove(root / "vanishes.txt");

  std::vector<std::string> firstLines;
  for (const std::string& path : FetchPaths(drop)) {
    CStdioFile file;
    char line[257];
    if (!file.Open(path.c_str(), CStdioFile::modeRead | CStdioFile::typeText)) {
      firstLines.push_back("(could not open)");
      continue;
    }
    // ReadString keeps the line break, hence "1+1\n" for the first file, while the last file has
    // none to keep.
    firstLines.push_back(file.ReadString(line, sizeof line) ? line : "(empty)");
  }
  DragFinish(drop);
  fs::remove_all(root);
  EXPECT_EQ(firstLines,
            (std::vector<std::string>{"1+1\n", "(could not open)", "(could not open)", "(could not open)", "3+3"}));
}

}  // namespace
