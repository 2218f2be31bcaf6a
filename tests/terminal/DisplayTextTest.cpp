#include "frontends/terminal/text/DisplayText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace test {
namespace {

using terminal::Charset;

class DisplayTextTest : public testing::Test {
 protected:
  // Character widths come from the locale, as the terminal's do.
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

  static std::string Shown(std::string_view text, Charset charset) {
    std::string shown;
    for (const auto& glyph : terminal::ShapeText(text, charset)) shown += glyph.text;
    return shown;
  }
};

// Nothing but printable text reaches the terminal, and every byte that is not shown as it is
// has a visible stand-in.
TEST_F(DisplayTextTest, ReplacesWhatCannotBeShown) {
  const struct {
    const char* id;
    std::string text;
    Charset charset;
    std::string shown;
    int width;
  } rows[] = {
      {"plain", "2*SIN(30)", Charset::Utf8, "2*SIN(30)", 9},
      {"escape-sequence", "\x1b[2J1", Charset::Utf8, "\u241b[2J1", 5},
      {"control-bytes", "a\tb\r\n", Charset::Utf8, "a\u2409b\u240d\u240a", 5},
      {"nul-and-delete", std::string("\0\x7f", 2), Charset::Utf8, "\u2400\u2421", 2},
      {"c1-control", "\xc2\x9b" "2J", Charset::Utf8, "\ufffd2J", 3},
      {"invalid-bytes-one-each", "\xff\xc3(", Charset::Utf8, "\ufffd\ufffd(", 3},
      {"cut-off-character", "a\xe2\x82", Charset::Utf8, "a\ufffd\ufffd", 3},
      {"accented", "\xc3\xa9", Charset::Utf8, "\xc3\xa9", 1},
      {"combining-mark-joins", "e\xcc\x81", Charset::Utf8, "e\xcc\x81", 1},
      {"lone-combining-mark", "\xcc\x81", Charset::Utf8, "\ufffd", 1},
      {"wide", "\xe6\x97\xa5", Charset::Utf8, "\xe6\x97\xa5", 2},
      {"right-to-left-override", "a\xe2\x80\xae" "b", Charset::Utf8, "a\ufffdb", 3},
      {"ascii-terminal", "\xc3\xa9\x1b" "a", Charset::Ascii, "??a", 3},
      // Plain text is measured eight bytes at a time; what is not plain counts wherever it stands.
      {"wide-after-eight", "12345678\xe6\x97\xa5" "9", Charset::Utf8, "12345678\xe6\x97\xa5" "9", 11},
      {"wide-across-eight", "12345\xe6\x97\xa5" "6789", Charset::Utf8, "12345\xe6\x97\xa5" "6789", 11},
      {"combining-mark-at-the-end", "1234567890123456e\xcc\x81", Charset::Utf8, "1234567890123456e\xcc\x81", 17},
      {"invisible-in-the-second-eight", "123456789\xe2\x80\x8b" "1234", Charset::Utf8, "123456789\ufffd1234", 14},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(Shown(row.text, row.charset), row.shown);
    EXPECT_EQ(terminal::DisplayWidth(row.text, row.charset), row.width);
  }
}

// The caret stands where its byte is shown, replacements and wide characters counted.
TEST_F(DisplayTextTest, ColumnOfEachByte) {
  const struct {
    const char* id;
    std::string text;
    std::vector<int> columns;  // for each byte index, and one past the end
  } rows[] = {
      {"ascii", "ab", {0, 1, 2}},
      {"control-byte", "a\x1b" "b", {0, 1, 2, 3}},
      {"two-byte-character", "\xc3\xa9" "b", {0, 0, 1, 2}},
      {"wide-character", "\xe6\x97\xa5" "b", {0, 0, 0, 2, 3}},
      {"invalid-bytes", "\xff\xfe", {0, 1, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    auto glyphs = terminal::ShapeText(row.text, Charset::Utf8);
    for (std::size_t index = 0; index < row.columns.size(); ++index)
      EXPECT_EQ(terminal::ColumnOfIndex(glyphs, index), row.columns[index]) << "byte " << index;
  }
}

}  // namespace
}  // namespace test
