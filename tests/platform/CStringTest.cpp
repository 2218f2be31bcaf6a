/*
 * Checks the string class by its results: cutting and searching, writing through a raw buffer,
 * joining and comparing, and loading text from the string table.
 */
#include <gtest/gtest.h>

#include "platform/framework/CString.h"
#include "platform/resources/FrameworkStrings.h"

namespace {

// Parts of a string: positions and counts beyond the string are limited to it
TEST(CStringTest, PartsAreLimitedToTheString) {
  // The text has 7 characters at positions 0 to 6, so Mid(7) is already empty and Mid(2, 3) takes
  // positions 2 to 4, "3 =".
  const CString line("2+3 = 5");
  struct Row {
    const char* id;
    CString part;
    const char* expected;
  };
  const Row rows[] = {
      {"left", line.Left(3), "2+3"},
      {"left-beyond", line.Left(40), "2+3 = 5"},
      {"left-negative", line.Left(-1), ""},
      {"right", line.Right(1), "5"},
      {"right-beyond", line.Right(40), "2+3 = 5"},
      {"mid", line.Mid(6), "5"},
      {"mid-at-the-end", line.Mid(7), ""},
      {"mid-beyond", line.Mid(9), ""},
      {"mid-count", line.Mid(2, 3), "3 ="},
      {"mid-count-beyond", line.Mid(4, 99), "= 5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(row.part, row.expected);
  }
  EXPECT_EQ(line.Find('='), 4);
  EXPECT_EQ(line.Find(" = "), 3);
  EXPECT_EQ(line.Find('x'), -1);
}

TEST(CStringTest, ABufferWrittenDirectlyTakesItsLengthFromTheTerminator) {
  CString text("old");
  char* buffer = text.GetBuffer(10);
  // GetBuffer(10) leaves room for ten characters and a terminator, hence the size of 11.
  std::snprintf(buffer, 11, "%s", "fresh");
  text.ReleaseBuffer();
  EXPECT_EQ(text.GetLength(), 5);
  EXPECT_EQ(text, "fresh");
  // The buffer still holds "fresh". Changing position 1 makes it "flesh", and releasing it with a
  // length of 2 leaves "fl".
  text.GetBuffer(2)[1] = 'l';
  text.ReleaseBuffer(2);
  EXPECT_EQ(text, "fl");
}

TEST(CStringTest, JoiningAndComparing) {
  CString text = CString("(") + "-4" + ')';
  text += CString("+1");
  EXPECT_EQ(text, "(-4)+1");
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_EQ(CString('0', 3), "000");
  // A null pointer counts as an empty string.
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(CStringTest, StringsComeFromTheStringTable) {
  CString text;
  EXPECT_TRUE(text.LoadString(111));
  EXPECT_EQ(text, "Power expected");
  EXPECT_FALSE(text.LoadString(99));
  // A failed load clears the text instead of leaving the earlier "Power expected".
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(AfxFormatString1(text, resources::IDS_MAX_CHARS, "255"));
  EXPECT_EQ(text, "Please enter no more than 255 characters.");
}

}  // namespace
