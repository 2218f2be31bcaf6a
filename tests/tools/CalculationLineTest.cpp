// How a typed text becomes a results-list line.
#include <gtest/gtest.h>

#include <string>

#include "window/CalculationLine.h"

namespace {

using Kind = CalculationLine::Kind;

TEST(CalculationLineTest, Lines) {
  struct Case {
    const char* id;
    const char* typed;
    // Applies to the typed expression as well as the result: "1,5+1" becomes "1.5+1" with a point.
    // Comments keep their commas, and a comment needs its semicolon in the first column.
    char separator;
    Kind kind;
    const char* line;
    // Counts from 0 to the first character after " = ": "2+3" has 3 characters and the sign 3
    // more, so 6. It stays 0 for errors, comments and empty input.
    int resultPosition;
    // The expression after the separator change, without the result; spaces stay as typed.
    const char* history;
  } cases[] = {
      {"result", "2+3", '.', Kind::Result, "2+3 = 5", 6, "2+3"},
      {"comma-typed", "1,5+1", '.', Kind::Result, "1.5+1 = 2.5", 8, "1.5+1"},
      {"comma-separator", "1.5+1", ',', Kind::Result, "1,5+1 = 2,5", 8, "1,5+1"},
      {"comma-both", "1,5+1", ',', Kind::Result, "1,5+1 = 2,5", 8, "1,5+1"},
      {"comma-scientific-unchanged", "1E5", ',', Kind::Result, "1E5 = 100000", 6, "1E5"},
      {"error", "2*/3", '.', Kind::Error, "2*/3 = Power expected", 0, "2*/3"},
      {"error-keeps-spacing", " sin( 30 ) ) ", '.', Kind::Error,
       " sin( 30 ) )  = Extra character(s) or line too long", 0, " sin( 30 ) ) "},
      {"comment", ";subtotal", ',', Kind::Comment, ";subtotal", 0, ";subtotal"},
      {"comment-untouched", ";1,5.", ',', Kind::Comment, ";1,5.", 0, ";1,5."},
      {"not-a-comment", " ;x", '.', Kind::Error, " ;x = Expression expected", 0, " ;x"},
      {"empty", "", '.', Kind::Nothing, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CalculationLine line = CalculateLine(c.typed, c.separator, 0, 0);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.line, c.line);
    EXPECT_EQ(line.resultPosition, c.resultPosition);
    EXPECT_EQ(line.history, c.history);
  }
}

TEST(CalculationLineTest, ResultPositionPointsAtTheResult) {
  CalculationLine line = CalculateLine("$10+1", '.', 0, 2);
  // The line is "$10+1 = $11", so the position is 5 + 3 = 8 and the dollar sign belongs to the
  // result.
  EXPECT_EQ(line.line.substr(line.resultPosition), "$11");
}

TEST(CalculationLineTest, TextsOverTheLimitAreRefused) {
  // 255 characters are still calculated, though they end in an error; one more is refused before
  // any line or history text is made.
  EXPECT_EQ(CalculateLine(std::string(255, '1'), '.', 0, 0).kind, Kind::Error);
  CalculationLine refused = CalculateLine(std::string(256, '1'), '.', 0, 0);
  EXPECT_EQ(refused.kind, Kind::TooLong);
  EXPECT_EQ(refused.line, "");
  EXPECT_EQ(refused.history, "");
}

}  // namespace
