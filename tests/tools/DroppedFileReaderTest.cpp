// Reading a dropped file into the texts to calculate.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "inputbox/DroppedFileReader.h"

namespace {

class DroppedFileReaderTest : public ::testing::Test {
 protected:
  // mkstemp writes the final name over the X's, so the pattern has to be a writable array. Only
  // the name is kept; TextsOf opens the file anew.
  void SetUp() override {
    char pattern[] = "/tmp/reckoner-drop-XXXXXX";
    int descriptor = mkstemp(pattern);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    path_ = pattern;
  }
  void TearDown() override { std::remove(path_.c_str()); }

  std::vector<std::string> TextsOf(const std::string& content) {
    // Binary mode and the explicit size put CR, LF and NUL bytes into the file exactly as the case
    // gives them.
    FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    CStdioFile stdioFile;
    EXPECT_TRUE(stdioFile.Open(path_.c_str(), CStdioFile::modeRead | CStdioFile::typeText));
    DroppedFileReader reader(stdioFile);
    std::vector<std::string> texts;
    std::string text;
    while (reader.NextText(text)) texts.push_back(text);
    return texts;
  }

  std::string path_;
};

using Texts = std::vector<std::string>;

TEST_F(DroppedFileReaderTest, Lines) {
  // 255 characters is the longest line that comes back whole.
  std::string longest(255, '7');
  // A longer line gives its first 15 characters and " >>", and the rest is skipped up to the line
  // feed, so the following 5 is read as its own text.
  std::string tooLong = "123456789012345" + std::string(300, '9');
  struct Case {
    const char* id;
    std::string content;
    // Empty lines yield no text, but a line of spaces does. A NUL ends the text early: in the long
    // line only "1+2" is left before the mark is added.
    Texts texts;
  } cases[] = {
      {"empty-file", "", {}},
      {"empty-lines", "\n\r\n\n", {}},
      {"lf", "1+1\n2*3\n", {"1+1", "2*3"}},
      {"crlf", "1+1\r\n2*3\r\n", {"1+1", "2*3"}},
      {"empty-between", "1\n\n\r\n2\n", {"1", "2"}},
      {"no-final-line-feed", "1\n2", {"1", "2"}},
      {"spaces-kept", "  \n 1 \n", {"  ", " 1 "}},
      {"lone-cr-kept", "1\r2\n", {"1\r2"}},
      {"longest-whole", longest + "\n5\n", {longest, "5"}},
      {"exactly-256", std::string(256, '8') + "\n5\n", {"888888888888888 >>", "5"}},
      {"longer-cut", tooLong + "\n5\n", {"123456789012345 >>", "5"}},
      {"longer-crlf-cut", tooLong + "\r\n5\r\n", {"123456789012345 >>", "5"}},
      {"long-last-line-cut", tooLong, {"123456789012345 >>"}},
      {"nul-ends-the-text", std::string("1+2\0junk\n3\n", 11), {"1+2", "3"}},
      {"nul-in-long-line", std::string("1+2\0", 4) + std::string(400, 'x') + "\n4\n", {"1+2 >>", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TextsOf(c.content), c.texts);
  }
}

TEST_F(DroppedFileReaderTest, FilesThatCannotBeOpened) {
  CStdioFile file;
  EXPECT_FALSE(file.Open("/nonexistent/reckoner", CStdioFile::modeRead));
  // Linux lets a directory be opened for reading and fails only at the read, so Open itself has to
  // refuse it.
  EXPECT_FALSE(file.Open("/tmp", CStdioFile::modeRead)) << "a directory is no text file";
}

}  // namespace
