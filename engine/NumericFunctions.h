#pragma once

// Numeric routines of the evaluation. Values are doubles; arithmetic between them is carried out
// with a 64-bit significand and rounded to double once, where the value is stored or handed on.
#include <cstdint>

#include "engine/Extended.h"

// The value of a "$" hexadecimal literal, read as a signed 32-bit number. `failure` is 0 for a
// valid literal, else the 1-based position of the fault.
void HexLiteralValue(const char* text, double* value, std::int16_t* failure);
// The same for a "#" binary literal.
void BinaryLiteralValue(const char* text, double* value, std::int16_t* failure);

// x rounded to six decimals, the way its fixed-notation text reads back.
double RoundToSixDecimals(double x);

// The sine of an angle in the current unit; exactly 0 at every multiple of a half turn from
// -10 to 10 half turns.
double SineOfAngle(double x);
// The arc sine, as an angle in the current unit.
double ArcSineToAngle(double x);
// The factorial of a whole number from 0 to 170.
double Factorial(double x);
// b to the power e, for b >= 0 (and e > 0 when b is 0).
double PowerOf(double base, double exponent);

bool IsFiniteDouble(double x);
