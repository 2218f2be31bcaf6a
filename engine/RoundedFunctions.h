#pragma once

// sin, atan, exp and log of a double, correctly rounded (to nearest, ties to even) and so the same
// on every processor, where C libraries differ in the last digit. Special values as a C library
// gives them: sin(±inf) and log(x < 0) are NaN, log(±0) = -inf, exp overflows to inf and
// underflows to a subnormal or 0, and a NaN argument comes back as it is.
double RoundedSin(double x);
double RoundedAtan(double x);
double RoundedExp(double x);
double RoundedLog(double x);

enum class RoundedFunction { Sin, Atan, Exp, Log };
// The same, computed from pass `firstPass` on (0, 1 or 2: at 128, 256 or 512 bits), so that tests
// reach the later passes, which few arguments need.
double RoundedFromPass(RoundedFunction function, int firstPass, double x);
