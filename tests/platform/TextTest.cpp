/*
 * Checks the text helpers of the platform layer: label marks, UTF-8 reading and writing, byte
 * scans and line wrapping. The label, UTF-8 and wrapping tests walk tables of rows, and a trace
 * names the row so that a failure can be placed. The scan test generates its texts instead and
 * compares each result with a plain loop. CharacterAt ties several parts together: it is tested by
 * itself, reads back what EncodeUtf8 wrote, and measures text for the line wrapper through
 * Columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/ByteScan.h"
#include "platform/text/Label.h"
#include "platform/text/LineWrapper.h"
#include "platform/text/Utf8.h"

namespace test {
namespace {

using platform::Label;

TEST(LabelTest, TheFirstMarkMakesTheMnemonicAndNoMarkIsShown) {
  struct Row {
    const char* id;
    const char* marked;
    std::string text;
    // Offset into the shown text, after the marks are taken out: "Save && &quit" becomes "Save &
    // quit", where the q stands at 7.
    std::size_t mnemonic;
    // Lower case whatever the label has, so "E&Xit" keeps its capital X in the text but gives 'x'
    // here.
    std::optional<char> key;
  };
  const Row rows[] = {
      {"plain", "Calculate", "Calculate", Label::kNoMnemonic, std::nullopt},
      {"first-letter", "&Output:", "Output:", 0, 'o'},
      {"inner-capital", "Mi&nimize", "Minimize", 2, 'n'},
      {"upper-case-matches-as-lower", "E&Xit", "EXit", 1, 'x'},
      {"double-ampersand-is-shown", "Save && &quit", "Save & quit", 7, 'q'},
      {"only-double", "A&&B", "A&B", Label::kNoMnemonic, std::nullopt},
      {"second-mark-is-dropped", "&One &Two", "One Two", 0, 'o'},
      {"trailing-ampersand-is-shown", "End&", "End&", Label::kNoMnemonic, std::nullopt},
      {"empty", "", "", Label::kNoMnemonic, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    Label label = platform::ParseLabel(row.marked);
    EXPECT_EQ(label.text, row.text);
    EXPECT_EQ(label.mnemonic, row.mnemonic);
    EXPECT_EQ(platform::MnemonicOf(row.marked), row.key);
  }
}

TEST(Utf8Test, WellFormedSequencesAreOneCharacterAndEveryOtherByteIsAReplacement) {
  struct Row {
    const char* id;
    std::string text;
    // A byte that is not part of a well-formed sequence counts as one character of length 1 with
    // code point 0xFFFD. The three bytes of an encoded surrogate therefore give three
    // replacements, not one.
    std::vector<std::pair<std::size_t, char32_t>> characters;  // length and code point of each
  };
  const Row rows[] = {
      {"ascii", "a1", {{1, 'a'}, {1, '1'}}},
      {"two-bytes", "\xC3\xA9", {{2, 0xE9}}},
      {"three-bytes", "\xE2\x82\xAC", {{3, 0x20AC}}},
      {"four-bytes", "\xF0\x9F\x98\x80", {{4, 0x1F600}}},
      {"lone-continuation", "\x80z", {{1, 0xFFFD}, {1, 'z'}}},
      {"cut-short-at-the-end", "\xE2\x82", {{1, 0xFFFD}, {1, 0xFFFD}}},
      {"cut-short-by-ascii", "\xC3z", {{1, 0xFFFD}, {1, 'z'}}},
      {"overlong", "\xC0\xAF", {{1, 0xFFFD}, {1, 0xFFFD}}},
      {"surrogate", "\xED\xA0\x80", {{1, 0xFFFD}, {1, 0xFFFD}, {1, 0xFFFD}}},
      {"beyond-unicode", "\xF4\x90\x80\x80", {{1, 0xFFFD}, {1, 0xFFFD}, {1, 0xFFFD}, {1, 0xFFFD}}},
      {"invalid-lead", "\xFF", {{1, 0xFFFD}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    std::vector<std::pair<std::size_t, char32_t>> characters;
    // The reported length drives the walk, so a length of zero before the end of the text would
    // keep this loop from finishing.
    for (std::size_t offset = 0; offset < row.text.size();) {
      platform::ShownCharacter character = platform::CharacterAt(row.text, offset);
      EXPECT_EQ(character.offset, offset);
      characters.push_back({character.length, character.codePoint});
      offset += character.length;
    }
    EXPECT_EQ(characters, row.characters);
  }
  // At the end of the text there is no character, which shows as length 0 rather than as a
  // replacement.
  EXPECT_EQ(platform::CharacterAt("ab", 2).length, 0u);
}

// Text that is still arriving: whole, waiting for more, or a byte that begins nothing.
TEST(Utf8Test, APrefixIsACharacterTheStartOfOneOrAStrayByte) {
  using platform::Utf8Prefix;
  const struct {
    const char* id;
    std::string bytes;
    Utf8Prefix kind;
    // Bytes in the whole character when Complete, bytes held so far when Incomplete, and 1 when
    // Invalid, even if more bytes follow. "\xE0\x80" is already Invalid at two bytes, since no
    // third byte could make it well formed.
    std::size_t length;
  } rows[] = {
      {"ascii", "ab", Utf8Prefix::Complete, 1},
      {"two-bytes", "\xC3\xA9z", Utf8Prefix::Complete, 2},
      {"four-bytes", "\xF0\x9F\x98\x80", Utf8Prefix::Complete, 4},
      {"waiting-for-the-second", "\xC3", Utf8Prefix::Incomplete, 1},
      {"waiting-for-the-fourth", "\xF0\x9F\x98", Utf8Prefix::Incomplete, 3},
      {"nothing-yet", "", Utf8Prefix::Incomplete, 0},
      {"broken-by-ascii", "\xC3z", Utf8Prefix::Invalid, 1},
      {"overlong", "\xE0\x80", Utf8Prefix::Invalid, 1},
      {"surrogate", "\xED\xA0", Utf8Prefix::Invalid, 1},
      {"beyond-unicode", "\xF4\x90", Utf8Prefix::Invalid, 1},
      {"lone-continuation", "\x80", Utf8Prefix::Invalid, 1},
      {"invalid-lead", "\xFF", Utf8Prefix::Invalid, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    platform::PrefixReading reading = platform::ReadUtf8Prefix(row.bytes);
    EXPECT_EQ(reading.kind, row.kind);
    EXPECT_EQ(reading.length, row.length);
  }
}

// One column per character, or per byte where the text is not UTF-8.
int Columns(std::string_view text) {
  int columns = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += platform::CharacterAt(text, offset).length) ++columns;
  return columns;
}

// Every length of sequence at both of its ends, and the numbers that are no character.
TEST(Utf8Test, EncodedCharactersReadBackAsThemselves) {
  struct Row {
    char32_t codePoint;
    std::string bytes;
  };
  // The zero character needs the counted string, because the literal "\0" would convert to an
  // empty one, and empty bytes here mean that the number cannot be encoded: surrogates and
  // anything above 0x10FFFF.
  const Row rows[] = {
      {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},       {0x80, "\xC2\x80"},        {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},    {0xD7FF, "\xED\x9F\xBF"}, {0xE000, "\xEE\x80\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, ""},   {0xDFFF, ""},   {0x110000, ""}, {0xFFFFFFFF, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<unsigned>(row.codePoint));
    std::string bytes = platform::EncodeUtf8(row.codePoint);
    EXPECT_EQ(bytes, row.bytes);
    if (bytes.empty()) continue;
    platform::ShownCharacter read = platform::CharacterAt(bytes, 0);
    EXPECT_EQ(read.codePoint, row.codePoint);
    EXPECT_EQ(read.length, bytes.size());
  }
}

// A scan reads eight bytes at once and the last few one by one: what it finds, at every place of
// a text of every length around those words, is the first byte that a plain loop finds.
TEST(ByteScanTest, TheFirstByteSoughtIsFoundWhereverItStands) {
  // The explicit count of 13 keeps the leading zero byte, at which a plain conversion from the
  // literal would stop.
  const std::string kinds = std::string("\0\x01\x1F\x20\x21\\\n\r\x7E\x7F\x80\xC3\xFF", 13);
  auto sought = [](char byte) { return byte == '\\' || byte == '\n' || byte == '\r'; };
  auto outside = [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || static_cast<unsigned char>(byte) > 0x7E; };
  // Lengths up to 20 cover texts shorter than one eight-byte word, exact words, and two words with
  // four bytes left over.
  for (std::size_t length = 0; length <= 20; ++length) {
    // When `at` equals the length nothing is planted, so the text is all 'a' and the scans must
    // return its length.
    for (std::size_t at = 0; at <= length; ++at) {
      for (char kind : kinds) {
        std::string text(length, 'a');
        if (at < length) text[at] = kind;
        // A second one later must not be the one found.
        if (at + 3 < length) text[at + 3] = '\n';
        SCOPED_TRACE(testing::Message() << "length " << length << ", at " << at << ", byte " << int(kind));
        // Starts in steps of five fall at different places within a word and can pass the planted
        // byte: with length 20, at 4 and from 5, the answer is the newline at 7.
        for (std::size_t from = 0; from <= length; from += 5) {
          std::size_t expected = from;
          while (expected < length && !sought(text[expected])) ++expected;
          // The extra parentheses keep the macro from splitting its arguments at the commas of the
          // template list.
          EXPECT_EQ((platform::FindAnyOf<'\\', '\n', '\r'>(text, from)), expected) << "from " << from;
        }
        std::size_t expected = 0;
        while (expected < length && !outside(text[expected])) ++expected;
        EXPECT_EQ(platform::FindOutside(text, 0x20, 0x7E), expected);
      }
    }
  }
}

// Width is counted in columns by the measuring function, while lines come back as byte ranges of
// the original text. Three two-byte characters at width 2 thus break after byte 4. Spaces at a
// break belong to neither line, a final line end yields an empty last line, and a width of 0 turns
// wrapping off. A word too long for a line starts on a fresh one: "a bcdefg" at width 3 gives "a",
// "bcd", "efg".
TEST(LineWrapperTest, BreaksAtLineEndsAndBetweenWordsAndInsideWordsTooLongForALine) {
  struct Row {
    const char* id;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"fits", "one two", 7, {"one two"}},
      {"empty", "", 5, {""}},
      {"between-words", "one two three", 8, {"one two", "three"}},
      {"the-space-at-the-break-is-dropped", "one two", 3, {"one", "two"}},
      {"spaces-at-a-break-all-go", "one    two", 5, {"one", "two"}},
      {"line-ends", "a\nb\n", 5, {"a", "b", ""}},
      {"line-end-inside-a-long-line", "aaa bbb\nc", 4, {"aaa", "bbb", "c"}},
      {"long-word-by-characters", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"long-word-after-a-short-one", "a bcdefg", 3, {"a", "bcd", "efg"}},
      {"characters-stay-whole", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"no-width-no-wrap", "one two", 0, {"one two"}},
      {"narrower-than-a-character", "ab", 0, {"ab"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    std::vector<std::string> lines;
    for (const platform::TextLine& line : platform::WrapLines(row.text, row.width, Columns))
      lines.push_back(row.text.substr(line.start, line.length));
    EXPECT_EQ(lines, row.lines);
  }
}

}  // namespace
}  // namespace test
