#pragma once

// The expression engine's one entry: an expression text in, a result text or an error code out.
#include <cstdint>

// 0 for success; the message of code n is string 100 + n of the string table.
enum class CalcError : std::int16_t {
  None = 0,
  InvalidOptions = 1,               // never returned by the engine
  CloseParenthesisExpected = 2,
  GroupExpressionExpected = 3,
  ErrorInNumber = 4,
  ErrorInHexNumber = 5,
  ErrorInBinaryNumber = 6,
  TermExpectedUnused = 7,           // never returned by the engine
  SignOrTermExpected = 8,           // never returned by the engine
  ExpressionExpected = 9,
  TermExpected = 10,
  PowerExpected = 11,
  FactorExpected = 12,
  ExtraCharacters = 13,
  TooLargeForIntegerOutput = 14,
  ExtraSpace = 15,
  FloatingPointOverflow = 16,
  InvalidOperation = 17,
  DivisionByZero = 18,
  NegativeArgument = 19,
  NonPositiveArgument = 20,
  OutsideDegreesRange = 21,
  OutsideRadiansRange = 22,
  OutsideGradiansRange = 23,
  OutsideUnitRange = 24,
  NegativeUnused = 25,              // never returned by the engine
  NonZeroFraction = 26,
  FactorialTooLarge = 27,
  NegativeBase = 28,
  NonPositiveExponentOfZero = 29,
  NestingTooDeep = 30,
  InternalError = 31,
};

// The item indexes of the window's output list.
enum class OutputMode : std::int16_t { Normal = 0, Scientific = 1, Hexadecimal = 2, Binary = 3 };

// The item indexes of the window's angle list.
enum class AngleMode : std::int16_t { Degrees = 0, Radians = 1, Gradians = 2 };

// The longest accepted expression text.
inline constexpr int kMaxExpressionLength = 255;
// Room the caller gives the result text, terminator included; the longest result is "#" and 32 digits.
inline constexpr int kMinResultTextSize = 34;

// Calculates `expression` (at most 255 characters, "." as decimal point). On success writes the
// result text into `resultText`; with code 14 writes the empty text; otherwise leaves it untouched.
// Any angleMode or outputMode value is accepted: an unknown angle unit keeps the previous one, an
// unknown output format writes like Normal.
CalcError CalculateExpression(char* resultText, const char* expression, std::int16_t angleMode,
                              std::int16_t outputMode);

inline CalcError CalculateExpression(char* resultText, const char* expression, AngleMode angleMode,
                                     OutputMode outputMode) {
  return CalculateExpression(resultText, expression, static_cast<std::int16_t>(angleMode),
                             static_cast<std::int16_t>(outputMode));
}
