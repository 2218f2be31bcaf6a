// Whole calculations: text in, code and result text out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Engine.h"

namespace {

// Runs whole expressions through CalculateExpression and compares the returned code and the text
// written to the caller's buffer. Most expectations are rows of three tables, which the table
// tests hand one by one to Check. The tests after them call the engine directly, for the input
// length and for angle and output numbers outside the known modes. The engine keeps its angle unit
// from one call to the next, so the calls in the angle unit test depend on their order.
constexpr auto D = AngleMode::Degrees;
constexpr auto R = AngleMode::Radians;
constexpr auto G = AngleMode::Gradians;
constexpr auto N = OutputMode::Normal;
constexpr auto S = OutputMode::Scientific;
constexpr auto H = OutputMode::Hexadecimal;
constexpr auto B = OutputMode::Binary;

// One calculation and its expected outcome. The code is the number behind CalcError, so a row can
// be matched with the engine's enum. Check reads the result only for codes 0 and 14; for other
// codes its value has no effect.
struct Case {
  const char* id;
  const char* expression;
  AngleMode angle;
  OutputMode output;
  int code;
  const char* result;  // for code 0 (and 14: the empty text)
};

// Runs one row and reports failures under its id and expression. It uses EXPECT rather than
// ASSERT, so a wrong code does not hide a wrong text, and the rows after it still run.
void Check(const Case& c) {
  SCOPED_TRACE(std::string(c.id) + ": " + c.expression);
  // The marker shows whether the engine wrote to the buffer at all: most errors must leave it in
  // place.
  char result[64] = "untouched";
  CalcError code = CalculateExpression(result, c.expression, c.angle, c.output);
  EXPECT_EQ(static_cast<int>(code), c.code);
  // Code 14 is raised while the result is being written, when the value does not fit the integer
  // output, so unlike the other errors it replaces the marker.
  if (c.code == 0 || c.code == 14) {
    EXPECT_STREQ(result, c.result);
  } else {
    EXPECT_STREQ(result, "untouched") << "an error writes no text";
  }
}

// The sign binds more loosely than the power, so -2^2 is -(2^2) = -4, while equal operators group
// from the left: 8/2/2 is 2. The power is not exact, and 2^3-8 leaves about -1.8e-15 instead of 0.
// Hexadecimal and binary literals are signed 32-bit patterns, so $FFFFFFFF is -1. Several rows sit
// on a limit whose other side is in kErrors: 40 digits in a number, 10 nested groups or functions,
// 8 hexadecimal and 32 binary digits. Groups side by side do not add to the depth, as groups-1
// shows with twelve.
const Case kArithmetic[] = {
    {"sum-1", "2+3", D, N, 0, "5"},
    {"sum-2", "8-2-1", D, N, 0, "5"},
    {"term-1", "8/2/2", D, N, 0, "2"},
    {"term-2", "2^3*4", D, N, 0, "32"},
    {"sign-1", "-2^2", D, N, 0, "-4"},
    {"sign-2", "-2*3", D, N, 0, "-6"},
    {"sign-3", "-2+3", D, N, 0, "1"},
    {"sign-4", "+2", D, N, 0, "2"},
    {"sign-5", "2*(-3)", D, N, 0, "-6"},
    {"power-1", "(2^3)^2", D, N, 0, "64"},
    {"power-2", "2^(3^2)", D, N, 0, "512"},
    {"power-3", "0^2", D, N, 0, "0"},
    {"power-4", "2^3-8", D, S, 0, "-1.7763568394e-015"},
    {"power-5", "E^2", D, N, 0, "7.389056099"},
    {"space-1", " 1 + 2 ", D, N, 0, "3"},
    {"space-2", "SIN (30) * 2", D, N, 0, "1"},
    {"space-3", "\t \t", D, N, 9, ""},
    {"case-1", "sin(30)", D, N, 0, "0.5"},
    {"case-2", "pi", D, N, 0, "3.141592654"},
    {"case-3", "Pi", D, N, 0, "3.141592654"},
    {"number-1", "12.", D, N, 0, "12"},
    {"number-2", ".5", D, N, 0, "0.5"},
    {"number-3", "0005", D, N, 0, "5"},
    {"number-4", "1.5E3", D, N, 0, "1500"},
    {"number-5", "2E-5", D, N, 0, "2e-005"},
    {"number-6", "1234567890123456789012345678901234567890", D, N, 0, "1.23456789e+039"},
    {"groups-1", "(1)+(2)+(3)+(4)+(5)+(6)+(7)+(8)+(9)+(10)+(11)+(12)", D, N, 0, "78"},
    {"groups-2", "((((((((((1))))))))))", D, N, 0, "1"},
    {"groups-3", "SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(1))))))))))", D, N, 0, "1"},
    {"literal-1", "$FF", D, N, 0, "255"},
    {"literal-2", "$ff", D, N, 0, "255"},
    {"literal-3", "$FFFFFFFF", D, N, 0, "-1"},
    {"literal-4", "$7FFFFFFF", D, N, 0, "2147483647"},
    {"literal-5", "$80000000", D, N, 0, "-2147483648"},
    {"literal-6", "#101", D, N, 0, "5"},
    {"literal-7", "#111", D, N, 0, "7"},
    {"literal-8", "#11111111111111111111111111111111", D, N, 0, "-1"},
    {"literal-9", "#10000000000000000000000000000000", D, N, 0, "-2147483648"},
    {"constant-1", "E", D, S, 0, "2.7182818285e+000"},
    {"constant-2", "PI", D, S, 0, "3.1415926536e+000"},
};

// Sine is exactly 0 at PI and 2*PI, but at 3*PI the error of the short pi shows as -6.2e-013. FAC
// accepts an argument very close to a whole number, so 4.9999999 counts as 5 and gives 120, while
// 2.5 is code 26. The upper limit is tested on the unrounded argument: FAC(170) works, but
// 170.0000001 is code 27. SIN(1800) is the last accepted angle in degrees before code 21 at
// 1800.1. SQR squares, while SQRT and ROOT both take the root.
const Case kFunctions[] = {
    {"sin-1", "SIN(30)", D, S, 0, "5e-001"},
    {"sin-2", "SIN(180)", D, S, 0, "0e+000"},
    {"sin-3", "SIN(-1800)", D, S, 0, "0e+000"},
    {"sin-4", "SIN(1800)", D, N, 0, "0"},
    {"sin-5", "SIN(PI)", R, N, 0, "0"},
    {"sin-6", "SIN(2*PI)", R, N, 0, "0"},
    {"sin-7", "SIN(3*PI)", R, N, 0, "-6.213574998e-013"},
    {"sin-8", "SIN(100)", G, N, 0, "1"},
    {"cos-1", "COS(90)", D, N, 0, "0"},
    {"cos-2", "COS(0)", D, N, 0, "1"},
    {"tan-1", "TAN(45)", D, N, 0, "1"},
    {"atan-1", "ATAN(1)", D, N, 0, "45"},
    // The engine's pi is not the full pi.
    {"atan-2", "ATAN(1)-45", D, S, 0, "-2.9629632081e-012"},
    {"asin-1", "ASIN(1)", D, N, 0, "90"},
    {"asin-2", "ASIN(-1)", G, N, 0, "-100"},
    {"acos-1", "ACOS(1)", D, N, 0, "0"},
    {"acos-2", "ACOS(-1)", D, N, 0, "180"},
    {"acos-3", "ACOS(0)", D, N, 0, "90"},
    {"log-1", "LOG(1000)", D, N, 0, "3"},
    {"log-2", "LOG(1000)", D, S, 0, "3e+000"},
    {"ln-1", "LN(E)", D, N, 0, "1"},
    {"sqrt-1", "SQRT(0)", D, N, 0, "0"},
    {"sqrt-2", "ROOT(16)", D, N, 0, "4"},
    {"sqr-1", "SQR(-3)", D, N, 0, "9"},
    {"fac-1", "FAC(0)", D, N, 0, "1"},
    {"fac-2", "FAC(170)", D, N, 0, "7.257415615e+306"},
    {"fac-3", "FAC(4.9999999)", D, N, 0, "120"},
    {"fac-4", "FAC(5.0000001)", D, N, 0, "120"},
    {"fac-5", "FAC(3.0000001)", D, N, 0, "6"},
};

// Each error code the engine returns, and which one wins.
const Case kErrors[] = {
    {"e2-1", "(2", D, N, 2, ""},
    {"e2-2", "SIN(30", D, N, 2, ""},
    {"e3-1", "()", D, N, 3, ""},
    {"e3-2", "(", D, N, 3, ""},
    {"e3-3", "SQRT()", D, N, 3, ""},
    {"e3-4", "SIN(X)", D, N, 3, ""},
    {"e4-1", ".", D, N, 4, ""},
    {"e4-2", "1.2.3", D, N, 4, ""},
    {"e4-3", "2E", D, N, 4, ""},
    {"e4-4", "2E+", D, N, 4, ""},
    {"e4-5", "1E+X", D, N, 4, ""},
    {"e4-6", "12345678901234567890123456789012345678901", D, N, 4, ""},
    {"e5-1", "$", D, N, 5, ""},
    {"e5-2", "$G", D, N, 5, ""},
    {"e5-3", "$123456789", D, N, 5, ""},
    {"e6-1", "#", D, N, 6, ""},
    {"e6-2", "#2", D, N, 6, ""},
    {"e6-3", "#111111111111111111111111111111111", D, N, 6, ""},
    {"e9-1", "", D, N, 9, ""},
    {"e9-2", "*2", D, N, 9, ""},
    {"e9-3", ")", D, N, 9, ""},
    {"e9-4", "SIN30", D, N, 9, ""},
    {"e10-1", "2+", D, N, 10, ""},
    {"e10-2", "2+-3", D, N, 10, ""},
    {"e10-3", "--2", D, N, 10, ""},
    {"e11-1", "2*", D, N, 11, ""},
    {"e11-2", "2*-3", D, N, 11, ""},
    {"e11-3", "2*/3", D, N, 11, ""},
    {"e12-1", "2^", D, N, 12, ""},
    {"e12-2", "2^-1", D, N, 12, ""},
    {"e13-1", "2)", D, N, 13, ""},
    {"e13-2", "2^3^2", D, N, 13, ""},
    {"e13-3", "2PI", D, N, 13, ""},
    {"e13-4", "2(3)", D, N, 13, ""},
    {"e13-5", "1E5.5", D, N, 13, ""},
    {"e13-6", "EXP(1)", D, N, 13, ""},
    {"e13-7", "E(2)", D, N, 13, ""},
    {"e13-8", "PI 2", D, N, 13, ""},
    {"e14-1", "3000000000", D, H, 14, ""},
    {"e14-2", "2147483647.5", D, B, 14, ""},
    {"e14-3", "-2147483647.5", D, H, 14, ""},
    {"e15-1", "1 2", D, N, 15, ""},
    {"e15-2", "1   2", D, N, 15, ""},
    {"e15-3", "1\t2", D, N, 15, ""},
    {"e15-4", "\t1 2", D, N, 15, ""},
    {"e15-5", "1 \t 2", D, N, 15, ""},
    {"e15-6", "$F F", D, N, 15, ""},
    {"e15-7", "1 E5", D, N, 15, ""},
    {"e15-8", "12 .5", D, N, 15, ""},
    {"e16-1", "1E308*10", D, N, 16, ""},
    {"e16-2", "1/(1E308*10)", D, N, 16, ""},
    {"e16-3", "1E400", D, N, 16, ""},
    {"e16-4", "SQR(1E200)", D, N, 16, ""},
    {"e16-5", "10^400", D, N, 16, ""},
    {"e16-6", "1/(SQR(1E200)-SQR(1E200))", D, N, 16, ""},
    {"e16-7", "SQRT(SQR(1E200)-SQR(1E200))", D, N, 16, ""},
    {"e16-8", "FAC(SQR(1E200)-SQR(1E200))", D, N, 16, ""},
    {"e17-1", "TAN(90)", D, N, 17, ""},
    {"e17-2", "TAN(-90)", D, N, 17, ""},
    {"e17-3", "TAN(270)", D, N, 17, ""},
    {"e17-4", "TAN(PI/2)", R, N, 17, ""},
    {"e18-1", "1/0", D, N, 18, ""},
    {"e18-2", "1/(2-2)", D, N, 18, ""},
    {"e18-3", "1/(-0)", D, N, 18, ""},
    {"e19-1", "SQRT(-1)", D, N, 19, ""},
    {"e19-2", "FAC(-1)", D, N, 19, ""},
    {"e20-1", "LN(0)", D, N, 20, ""},
    {"e20-2", "LOG(-1)", D, N, 20, ""},
    {"e21-1", "SIN(1800.1)", D, N, 21, ""},
    {"e22-1", "SIN(31.5)", R, N, 22, ""},
    {"e23-1", "COS(2000.1)", G, N, 23, ""},
    {"e24-1", "ASIN(1.0000001)", D, N, 24, ""},
    {"e24-2", "ACOS(-2)", D, N, 24, ""},
    {"e26-1", "FAC(2.5)", D, N, 26, ""},
    {"e27-1", "FAC(171)", D, N, 27, ""},
    {"e27-2", "FAC(1E20)", D, N, 27, ""},
    {"e27-3", "FAC(170.0000001)", D, N, 27, ""},
    {"e28-1", "(-2)^2", D, N, 28, ""},
    {"e28-2", "(-2)^", D, N, 28, ""},
    {"e29-1", "0^0", D, N, 29, ""},
    {"e29-2", "0^(-1)", D, N, 29, ""},
    {"e30-1", "(((((((((((1)))))))))))", D, N, 30, ""},
    {"e30-2", "SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(SQRT(1)))))))))))", D, N, 30, ""},
    {"e30-3", "(((((((((((", D, N, 30, ""},
    // An error recorded after progress stands; the enclosing levels do not overwrite it.
    {"win-1", "(1/0", D, N, 18, ""},
    {"win-2", "2*SQRT(-1)+", D, N, 19, ""},
    {"win-3", "2+$", D, N, 5, ""},
    {"win-4", "(2+)", D, N, 10, ""},
    {"win-5", "SIN(2*)", D, N, 11, ""},
};

TEST(CalculateExpressionTest, Arithmetic) {
  for (const Case& c : kArithmetic) Check(c);
}

// Each row passes its own angle unit, so the unit left by the row before has no influence.
TEST(CalculateExpressionTest, Functions) {
  for (const Case& c : kFunctions) Check(c);
}

// A sign is accepted only at the start of an expression or group, so 2+-3 is code 10 while 2*(-3)
// in kArithmetic is valid. The order of the engine's checks is fixed here too: (-2)^ gives 28 for
// the negative base, not 12 for the missing exponent. An overflow inside an expression also counts
// when the final value would be finite, so 1/(1E308*10) is code 16 rather than 0.
TEST(CalculateExpressionTest, ErrorCodes) {
  for (const Case& c : kErrors) Check(c);
}

TEST(CalculateExpressionTest, LengthLimit) {
  // 1+1+...+1 with 128 ones is 255 characters.
  std::string longest = "1";
  while (longest.size() < 255) longest += "+1";
  char result[64] = "";
  // The longest input the engine accepts.
  EXPECT_EQ(CalculateExpression(result, longest.c_str(), D, N), CalcError::None);
  EXPECT_STREQ(result, "128");

  // The space would be dropped before parsing and the sum would still be 128, so the refusal shows
  // that the length is measured on the raw text.
  std::string tooLong = longest + " ";
  // The successful call above left 128 in the buffer, so the marker has to be put back before
  // testing that the refusal writes nothing.
  std::strcpy(result, "untouched");
  EXPECT_EQ(CalculateExpression(result, tooLong.c_str(), D, N), CalcError::InternalError);
  EXPECT_STREQ(result, "untouched");
}

TEST(CalculateExpressionTest, UnknownAngleUnitKeepsThePreviousOne) {
  char result[64];
  // Sets the unit to radians for the next call. ASSERT stops the test here on failure, because the
  // later results mean nothing without this step.
  ASSERT_EQ(CalculateExpression(result, "SIN(PI/2)", R, N), CalcError::None);
  // With radians kept, ASIN(1) is half of pi; in degrees it would be 90.
  ASSERT_EQ(CalculateExpression(result, "ASIN(1)", 3, 0), CalcError::None);
  EXPECT_STREQ(result, "1.570796327");
  // A second known unit, so that the last check can tell keeping the latest unit from falling back
  // to a fixed one: 100 is a right angle in gradians.
  ASSERT_EQ(CalculateExpression(result, "ASIN(1)", G, N), CalcError::None);
  ASSERT_EQ(CalculateExpression(result, "ASIN(1)", -1, 0), CalcError::None);
  EXPECT_STREQ(result, "100");
}

// Output mode 4 is past the four known ones. The ten digits without an exponent are the Normal
// form of 1/3; Scientific would write 3.3333333333e-001.
TEST(CalculateExpressionTest, UnknownOutputModeWritesLikeNormal) {
  char result[64];
  ASSERT_EQ(CalculateExpression(result, "1/3", 0, 4), CalcError::None);
  EXPECT_STREQ(result, "0.3333333333");
}

}  // namespace
