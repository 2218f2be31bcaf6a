// Literal values, the six-decimal rounding and the angle functions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/NumericFunctions.h"

namespace {

// The digits are a 32-bit pattern read as a signed number: $7FFFFFFF is 2147483647, the next
// pattern $80000000 is -2147483648 and $FFFFFFFF is -1. A failing literal gives the value 0 and a
// code, for example 1 for "FF" without its prefix, 2 for a bare "$" and 3 for lower-case "$ff".
TEST(NumericFunctionsTest, Literals) {
  struct Case {
    const char* text;
    double value;
    int failure;
  } cases[] = {
      {"$FF", 255, 0},          {"$7FFFFFFF", 2147483647, 0}, {"$80000000", -2147483648.0, 0},
      {"$FFFFFFFF", -1, 0},     {"$1G", 0, 3},                {"$", 0, 2},
      {"FF", 0, 1},             {"$ff", 0, 3},                {"#101", 5, 0},
      {"#2", 0, 2},             {"#", 0, 2},                  {"#11111111111111111111111111111111", -1, 0},
      {"#10000000000000000000000000000000", -2147483648.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 99, so an output that is left unwritten fails its row.
    double value = 99;
    std::int16_t failure = 99;
    if (c.text[0] == '#') {
      BinaryLiteralValue(c.text, &value, &failure);
    } else {
      HexLiteralValue(c.text, &value, &failure);
    }
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(failure, c.failure);
  }
}

TEST(NumericFunctionsTest, RoundToSixDecimals) {
  EXPECT_EQ(RoundToSixDecimals(4.9999999), 5.0);
  EXPECT_EQ(RoundToSixDecimals(2.5), 2.5);
  EXPECT_EQ(RoundToSixDecimals(0.1234564), 0.123456);
  // The largest doubles print 309 digits before the point; the text is never cut.
  EXPECT_EQ(RoundToSixDecimals(DBL_MAX), DBL_MAX);
  EXPECT_EQ(RoundToSixDecimals(-DBL_MAX), -DBL_MAX);
  // 1e-7 is less than half of the sixth decimal, so it rounds to zero.
  EXPECT_EQ(RoundToSixDecimals(1e-7), 0.0);
}

TEST(NumericFunctionsTest, SineIsExactlyZeroAtHalfTurns) {
  for (double factor : {180.0, 200.0}) {
    // SineOfAngle takes its unit from this global, which holds the half turn, so it must be set
    // before the call.
    AngleFactor = factor;
    for (int k = -10; k <= 10; ++k) {
      SCOPED_TRACE(factor * k);
      EXPECT_EQ(SineOfAngle(k * factor), 0.0);
    }
    // A quarter turn guards against a sine that is zero everywhere.
    EXPECT_NE(SineOfAngle(factor / 2), 0.0);
  }
  // In radians only the multiples that a double holds exactly are half turns.
  AngleFactor = kEnginePi;
  // Multiplying by a power of two changes only a double's exponent, so these products are exact.
  for (int k : {-8, -4, -2, -1, 0, 1, 2, 4, 8}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(SineOfAngle(k * kEnginePi), 0.0);
  }
  EXPECT_NE(SineOfAngle(3 * kEnginePi), 0.0);
}

TEST(NumericFunctionsTest, PowersTakeNoShortcutForWholeExponents) {
  // EXPECT_EQ compares doubles exactly, so a result of 8 fails here.
  EXPECT_EQ(PowerOf(2, 3), 7.999999999999998);
  EXPECT_EQ(PowerOf(0, 2), 0.0);
  EXPECT_TRUE(std::isinf(PowerOf(10, 400)));
}

TEST(NumericFunctionsTest, FiniteDoubles) {
  EXPECT_TRUE(IsFiniteDouble(0.0));
  EXPECT_TRUE(IsFiniteDouble(DBL_TRUE_MIN));
  EXPECT_TRUE(IsFiniteDouble(-DBL_MAX));
  EXPECT_FALSE(IsFiniteDouble(INFINITY));
  EXPECT_FALSE(IsFiniteDouble(-INFINITY));
  EXPECT_FALSE(IsFiniteDouble(NAN));
}

}  // namespace
