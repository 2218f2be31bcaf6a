/*
 * Checks the Base64 encoder and the clipboard escape sequence that carries its output, comparing
 * whole strings.
 */
#include "frontends/terminal/clipboard/Osc52.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(Osc52Test, Base64) {
  const struct {
    // A std::string, not a literal, so that the last row can hold a NUL as its second byte.
    std::string bytes;
    const char* encoded;
  } rows[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xff\x00\x80", 3), "/wCA"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.encoded);
    EXPECT_EQ(terminal::Base64(row.bytes), row.encoded);
  }
}

// The terminal gets LF line ends; a lone CR stays.
TEST(Osc52Test, ClipboardSequence) {
  EXPECT_EQ(terminal::ClipboardSequence("1+1 = 2\r\n2*3 = 6\r\n"),
            "\x1b]52;c;" + terminal::Base64("1+1 = 2\n2*3 = 6\n") + "\x1b\\");
  // One byte over the limit gives no sequence at all.
  EXPECT_EQ(terminal::ClipboardSequence(std::string(terminal::kLongestClipboardText + 1, 'x')), "");
}

}  // namespace
}  // namespace test
