/*
 * Checks how pasted text is told apart from files dropped on the terminal, which arrive as a paste
 * of their paths. The fixture first writes real files to a temporary folder, because the answer
 * depends on which files exist. One table lists pastes that must give paths, the other pastes that
 * must give no value and so stay text.
 */
#include "frontends/terminal/input/DroppedPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace test {
namespace {

using Paths = std::optional<std::vector<std::string>>;

// Real files, with names that need quoting, dropped as terminals write them.
class DroppedPathsTest : public testing::Test {
 protected:
  // The folder is checked first: with an empty path the names below would be relative and the
  // files would land in the working directory. A failed ASSERT here also keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_FALSE(m_directory.Path().empty());
    // Each stream is a temporary and closes at the end of its statement, so the file is complete
    // before a test looks for it.
    for (const char* name : {"plain.txt", "with space.txt", "it's.txt"}) std::ofstream(Path(name)) << "1+1\n";
  }
  std::string Path(const std::string& name) const { return (m_directory.Path() / name).string(); }
  std::string Dir() const { return m_directory.Path().string(); }

  TemporaryFolder m_directory;
};

TEST_F(DroppedPathsTest, PastesOfExistingFilesAreDrops) {
  const struct {
    const char* id;
    std::string paste;
    std::vector<std::string> paths;
  } rows[] = {
      {"plain", Dir() + "/plain.txt", {Path("plain.txt")}},
      {"trailing-space", Dir() + "/plain.txt ", {Path("plain.txt")}},
      {"single-quoted", "'" + Dir() + "/with space.txt'", {Path("with space.txt")}},
      {"double-quoted", "\"" + Dir() + "/with space.txt\"", {Path("with space.txt")}},
      {"backslash-escaped", Dir() + "/with\\ space.txt", {Path("with space.txt")}},
      {"quote-in-single-quotes", "'" + Dir() + "/it'\\''s.txt'", {Path("it's.txt")}},
      {"file-uri", "file://" + Dir() + "/with%20space.txt", {Path("with space.txt")}},
      {"file-uri-localhost", "file://localhost" + Dir() + "/plain.txt", {Path("plain.txt")}},
      {"several-in-order", Dir() + "/with\\ space.txt " + Dir() + "/plain.txt",
       {Path("with space.txt"), Path("plain.txt")}},
      {"line-breaks", "file://" + Dir() + "/plain.txt\r\nfile://" + Dir() + "/it's.txt\r\n",
       {Path("plain.txt"), Path("it's.txt")}},
      {"uris-after-carriage-returns", "file://" + Dir() + "/plain.txt\rfile://" + Dir() + "/it's.txt\r",
       {Path("plain.txt"), Path("it's.txt")}},
      {"uris-after-mixed-line-ends",
       "file://" + Dir() + "/plain.txt\rfile://" + Dir() + "/it's.txt\nfile://" + Dir() + "/with%20space.txt\r\n",
       {Path("plain.txt"), Path("it's.txt"), Path("with space.txt")}},
      {"paths-after-carriage-returns", Dir() + "/plain.txt\r'" + Dir() + "/it'\\''s.txt'\r\n" + Dir() + "/plain.txt",
       {Path("plain.txt"), Path("it's.txt"), Path("plain.txt")}},
      // A path that holds a NUL names no file, whatever its part before the NUL names: it is
      // dropped as it is, to be refused whole.
      {"uri-with-nul", "file://" + Dir() + "/plain.txt%00.png", {Path("plain.txt") + std::string(1, '\0') + ".png"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // The whole list is compared, so order and repeats count: the row that names plain.txt twice
    // must give it twice.
    EXPECT_EQ(terminal::DroppedPaths(row.paste), Paths(row.paths));
  }
}

// A paste is a drop as a whole or not at all: one missing file among two makes all of it text.
// Existing is not enough either, as the folder itself and a relative name are refused.
TEST_F(DroppedPathsTest, AnyOtherPasteIsText) {
  const struct {
    const char* id;
    std::string paste;
  } rows[] = {
      {"expression", "2*SIN(30)"},
      {"empty", ""},
      {"spaces", "  \n"},
      {"missing-file", Dir() + "/missing.txt"},
      {"one-of-two-missing", Dir() + "/plain.txt " + Dir() + "/missing.txt"},
      {"directory", Dir()},
      {"unquoted-space", Dir() + "/with space.txt"},
      {"relative", "plain.txt"},
      {"other-host", "file://elsewhere" + Dir() + "/plain.txt"},
      {"other-scheme", "http://localhost" + Dir() + "/plain.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(terminal::DroppedPaths(row.paste), std::nullopt);
  }
}

}  // namespace
}  // namespace test
