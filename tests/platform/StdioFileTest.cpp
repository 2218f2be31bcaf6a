/*
 * Writes small files byte by byte into a temporary folder, opens them with CStdioFile in text mode
 * and compares the pieces that ReadString hands back. ReadPieces is the shared path: it calls
 * ReadString until null comes back and watches for writes past the given size. The later tests
 * cover the reader's refill, a file that grows or loses its name while open, and the ways that
 * opening and reading fail.
 */
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exceptions/CException.h"
#include "platform/files/CStdioFile.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kTextRead = CStdioFile::modeRead | CStdioFile::typeText;

std::vector<std::string> ReadPieces(CStdioFile& file, UINT size) {
  std::vector<std::string> pieces;
  // One byte more than ReadString is told about: the '#' at index `size` must survive every call.
  std::vector<char> buffer(size + 1, '#');
  while (file.ReadString(buffer.data(), size) != nullptr) {
    pieces.emplace_back(buffer.data());
    EXPECT_EQ(buffer[size], '#') << "wrote beyond the buffer";
  }
  return pieces;
}

class StdioFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_root.empty());
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a test opens it. Binary mode keeps each CR as written.
    std::ofstream(m_root / name, std::ios::binary) << bytes;
    return (m_root / name).string();
  }

  test::TemporaryFolder m_folder{"reckoner-stdio"};
  // Initialised from m_folder, so it has to be declared after it.
  const fs::path m_root = m_folder.Path();
};

// ReadString: at most size - 1 characters, up to and including a line feed, CR-LF read as LF
TEST_F(StdioFileTest, ReadStringCutsLinesByTheSizeRule) {
  const std::string x255(255, 'x');
  struct Case {
    const char* id;
    std::string bytes;
    UINT size;
    std::vector<std::string> pieces;
  };
  // With size 4 a piece has three characters, so "abc\r\ndef" gives "abc", then the pair as a lone
  // "\n", then "def". Size 1 leaves room for the closing zero only, and the first call already
  // returns null.
  const Case cases[] = {
      {"crlf-reads-as-lf", "1+1\r\n2\r\n", 257, {"1+1\n", "2\n"}},
      {"lf-lines", "1+1\n2\n", 257, {"1+1\n", "2\n"}},
      {"lone-cr-kept", "a\rb\n", 257, {"a\rb\n"}},
      {"cr-at-end-kept", "a\r", 257, {"a\r"}},
      {"empty-lines", "\n\r\n\n", 257, {"\n", "\n", "\n"}},
      {"size-minus-one", "abcdef\n", 4, {"abc", "def", "\n"}},
      {"crlf-split-by-the-size", "abc\r\ndef", 4, {"abc", "\n", "def"}},
      {"line-of-255-whole", x255 + "\n", 257, {x255 + "\n"}},
      {"line-of-256-cut", x255 + "y\n", 257, {x255 + "y", "\n"}},
      {"last-line-without-feed", "1\n2", 257, {"1\n", "2"}},
      {"empty-file", "", 257, {}},
      {"size-one-reads-nothing", "abc", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CStdioFile file;
    ASSERT_TRUE(file.Open(Write("lines.txt", c.bytes).c_str(), kTextRead));
    EXPECT_EQ(ReadPieces(file, c.size), c.pieces);
  }
}

TEST_F(StdioFileTest, ACrLfPairSplitBetweenTwoReadsOfTheSystemStillReadsAsLf) {
  // The carriage return is the last byte of the reader's first 64 KiB, the line feed the first
  // byte of the next.
  CStdioFile file;
  ASSERT_TRUE(file.Open(Write("seam.txt", std::string(65535, 'a') + "\r\nnext\r\n").c_str(), kTextRead));
  std::vector<std::string> pieces = ReadPieces(file, 257);
  // 65535 is 255 * 256 + 255: pieces 0 to 254 are full, piece 255 takes the remaining 255 letters
  // with the line feed, and "next" is the last.
  ASSERT_EQ(pieces.size(), 257u);
  EXPECT_EQ(pieces[254], std::string(256, 'a'));
  EXPECT_EQ(pieces[255], std::string(255, 'a') + "\n");
  EXPECT_EQ(pieces[256], "next\n");
}

TEST_F(StdioFileTest, AFileThatGrowsAfterItOpenedIsReadToItsNewEnd) {
  // The reader sized its buffer for the two bytes the file had when it opened.
  std::string path = Write("growing.txt", "1\n");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), kTextRead));
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(1000, 'x') << "\r\n2\n";
  EXPECT_EQ(ReadPieces(file, 2000), (std::vector<std::string>{"1\n", std::string(1000, 'x') + "\n", "2\n"}));
}

// Opening and failing
TEST_F(StdioFileTest, OnlyAReadableFileOpens) {
  fs::create_directory(m_root / "folder");
  CStdioFile file;
  EXPECT_FALSE(file.Open((m_root / "missing.txt").c_str(), kTextRead));
  EXPECT_FALSE(file.Open((m_root / "folder").c_str(), kTextRead));
  EXPECT_TRUE(file.Open(Write("name with spaces \xC3\xA4.txt", "1\n").c_str(), kTextRead));
}

TEST_F(StdioFileTest, AReadErrorRaisesTheFileException) {
  // A directory opens as a descriptor but cannot be read: the system's read fails.
  int directory = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  CStdioFile file(directory);
  char buffer[257];
  EXPECT_THROW(file.ReadString(buffer, sizeof buffer), CFileException);
  file.Close();
  // Closing succeeds only if file.Close() left the descriptor open.
  EXPECT_EQ(::close(directory), 0) << "a descriptor handed in stays its owner's";
}

TEST_F(StdioFileTest, AnOpenFileIsReadToItsEndEvenWhenItsNameIsGone) {
  CStdioFile file;
  ASSERT_TRUE(file.Open(Write("vanishing.txt", "1\n2\n").c_str(), kTextRead));
  // On a POSIX system this removes only the name; the contents last as long as a descriptor is
  // open on them.
  fs::remove(m_root / "vanishing.txt");
  EXPECT_EQ(ReadPieces(file, 257), (std::vector<std::string>{"1\n", "2\n"}));
}

}  // namespace
