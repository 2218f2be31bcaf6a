#pragma once

// sin, atan, exp and log of a double, correctly rounded (to nearest, ties to even) and so the same
// on every processor, where C libraries differ in the last digit. Special values as a C library
// gives them: sin(±inf) and log(x < 0) are NaN, log(±0) = -inf, exp overflows to inf and
// underflows to a subnormal or 0, and a NaN argument comes back as it is.
double RoundedSin(double x);
double RoundedAtan(double x);
double RoundedExp(double x);
double RoundedLog(double x);
