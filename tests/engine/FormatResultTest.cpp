// The four output formats, their rounding and their exponents.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineState.h"
#include "engine/FormatResult.h"

namespace {

// Calls FormatResult directly with a value and an output mode, without parsing anything, and
// checks both the text and the shared ErrorCode. The rows of kCases must all succeed, and a second
// test covers values that the integer formats refuse. ErrorCode is global, so each call is
// preceded by a reset.
struct Case {
  const char* id;
  double value;
  OutputMode mode;
  const char* text;
};

// Normal keeps ten significant digits and Scientific eleven, without trailing zeros. Rounding
// comes before the choice of form: 9999999999.5 becomes 1e+010, and 0.000099999999996 becomes
// 0.0001. Ties are judged on the stored double, so 0.12345678915, stored slightly below the half,
// ends in 891. The integer formats round differently, with halves going up: 255.5 gives 256
// ($100), but -1.5 gives -1 and -2.5 gives -2.
const Case kCases[] = {
    {"normal-1", 5, OutputMode::Normal, "5"},
    {"normal-2", 1.0 / 3, OutputMode::Normal, "0.3333333333"},
    {"normal-3", 2.0 / 3, OutputMode::Normal, "0.6666666667"},
    {"normal-4", 1234567890, OutputMode::Normal, "1234567890"},
    {"normal-5", 1e10, OutputMode::Normal, "1e+010"},
    {"normal-6", 12345678901, OutputMode::Normal, "1.23456789e+010"},
    {"normal-7", 0.0001, OutputMode::Normal, "0.0001"},
    {"normal-8", 0.00001, OutputMode::Normal, "1e-005"},
    {"normal-9", -1.7763568394002505e-15, OutputMode::Normal, "-1.776356839e-015"},
    {"normal-10", 9999999999.5, OutputMode::Normal, "1e+010"},
    {"normal-11", 0.000099999999996, OutputMode::Normal, "0.0001"},
    {"normal-12", 1.7976931348623157e308, OutputMode::Normal, "1.797693135e+308"},
    {"normal-13", 4.9406564584124654e-324, OutputMode::Normal, "4.940656458e-324"},
    {"normal-14", 1e100, OutputMode::Normal, "1e+100"},
    {"normal-15", 0.0, OutputMode::Normal, "0"},
    {"normal-16", -2.5, OutputMode::Normal, "-2.5"},
    // An exact half is rounded away from zero; anything short of it to the nearest.
    {"tie-1", 1234567890.5, OutputMode::Normal, "1234567891"},
    {"tie-2", -1234567890.5, OutputMode::Normal, "-1234567891"},
    {"tie-3", 123456789.25, OutputMode::Normal, "123456789.3"},
    {"tie-4", 12345678905, OutputMode::Normal, "1.234567891e+010"},
    {"tie-5", 99999999995, OutputMode::Normal, "1e+011"},
    {"tie-6", 1234567890.25, OutputMode::Scientific, "1.2345678903e+009"},
    {"near-tie-1", 1234567890.4999998, OutputMode::Normal, "1234567890"},
    {"near-tie-2", 1234567890.5000002, OutputMode::Normal, "1234567891"},
    {"near-tie-3", 123456789.24999999, OutputMode::Normal, "123456789.2"},
    {"near-tie-4", 0.12345678905, OutputMode::Normal, "0.1234567891"},
    {"near-tie-5", 0.12345678915, OutputMode::Normal, "0.1234567891"},
    {"near-tie-6", 1.2345678905, OutputMode::Normal, "1.23456789"},
    {"scientific-1", 1, OutputMode::Scientific, "1e+000"},
    {"scientific-2", 0, OutputMode::Scientific, "0e+000"},
    {"scientific-3", 1.5, OutputMode::Scientific, "1.5e+000"},
    {"scientific-4", 1234.5, OutputMode::Scientific, "1.2345e+003"},
    {"scientific-5", -0.000125, OutputMode::Scientific, "-1.25e-004"},
    {"scientific-6", 2.0 / 3, OutputMode::Scientific, "6.6666666667e-001"},
    {"scientific-7", -1.7976931348623157e308, OutputMode::Scientific, "-1.7976931349e+308"},
    {"hex-1", 255, OutputMode::Hexadecimal, "$FF"},
    {"hex-2", 255.5, OutputMode::Hexadecimal, "$100"},
    {"hex-3", -1, OutputMode::Hexadecimal, "$FFFFFFFF"},
    {"hex-4", -0.5, OutputMode::Hexadecimal, "$0"},
    {"hex-5", -1.5, OutputMode::Hexadecimal, "$FFFFFFFF"},
    {"hex-6", 2147483647.4, OutputMode::Hexadecimal, "$7FFFFFFF"},
    {"hex-7", -2147483647.4, OutputMode::Hexadecimal, "$80000001"},
    {"hex-8", 0, OutputMode::Hexadecimal, "$0"},
    {"binary-1", 0, OutputMode::Binary, "#0"},
    {"binary-2", 5, OutputMode::Binary, "#101"},
    {"binary-3", 2.5, OutputMode::Binary, "#11"},
    {"binary-4", -1, OutputMode::Binary, "#11111111111111111111111111111111"},
    {"binary-5", -2.5, OutputMode::Binary, "#11111111111111111111111111111110"},
};

TEST(FormatResultTest, Formats) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    char text[64];
    ErrorCode = CalcError::None;
    // FormatResult takes the mode as a plain 16-bit number, hence the cast from the enum.
    FormatResult(text, c.value, static_cast<std::int16_t>(c.mode));
    EXPECT_EQ(ErrorCode, CalcError::None);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(FormatResultTest, IntegerFormatsRefuseValuesBeyondThirtyTwoBits) {
  // The limits are symmetric and apply before rounding: -2147483647.5 is refused although its
  // neighbours -2147483647 and -2147483648 both fit in 32 bits, while -2147483647.4 in kCases is
  // accepted.
  for (double value : {2147483647.5, -2147483647.5, 1e300, -3e9}) {
    for (OutputMode mode : {OutputMode::Hexadecimal, OutputMode::Binary}) {
      SCOPED_TRACE(value);
      // Filled beforehand so that the check below proves the text was emptied, not merely left
      // alone.
      char text[64] = "untouched";
      ErrorCode = CalcError::None;
      FormatResult(text, value, static_cast<std::int16_t>(mode));
      EXPECT_EQ(ErrorCode, CalcError::TooLargeForIntegerOutput);
      EXPECT_STREQ(text, "");
    }
  }
}

}  // namespace
