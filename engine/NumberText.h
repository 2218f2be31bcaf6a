#pragma once

// The engine's number texts: the digits of "%.10g" and "%.10e", rounded to nearest with an exact
// half rounded away from zero, and the exponent always signed with at least three digits.

// The longest text: a sign, 11 digits, the point, "e", the exponent's sign and three digits.
inline constexpr int kNumberTextSize = 20;

// "%.10g": 1234567890.5 gives 1234567891, 1E10 gives 1e+010, 0.00001 gives 1e-005.
void GeneralNumberText(char (&text)[kNumberTextSize], double value);
// "%.10e": 1 gives 1.0000000000e+000.
void ScientificNumberText(char (&text)[kNumberTextSize], double value);
