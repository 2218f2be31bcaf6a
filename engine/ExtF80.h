#pragma once

// The x87's 80-bit extended format in software: a sign, a 15-bit exponent and a 64-bit significand
// whose integer bit is explicit. Each operation gives the bits the x87 gives with its control word
// at 64-bit precision, round to nearest (ties to even) and every exception masked: the same
// denormals, signed zeros and infinities, its default NaN (negative, quiet, significand
// 0xC000000000000000) for an invalid operation, and its choice between two NaN operands.
//
// Operands are canonical encodings, the only ones these operations and the conversions make:
// unnormals, pseudo-denormals, pseudo-NaNs and pseudo-infinities are not handled.
//
// Plain C++ on uint64_t: no floating-point instruction, no 128-bit integer type, no intrinsic.
#include <cstdint>

struct ExtF80 {
  std::uint64_t significand;
  std::uint16_t signExponent;  // the sign in bit 15, the biased exponent below it
};

ExtF80 extF80_add(ExtF80 a, ExtF80 b);
ExtF80 extF80_sub(ExtF80 a, ExtF80 b);
ExtF80 extF80_mul(ExtF80 a, ExtF80 b);
ExtF80 extF80_div(ExtF80 a, ExtF80 b);

// Comparisons as the x87's compare instructions answer them: false whenever a NaN takes part,
// and -0 equal to +0.
bool extF80_eq(ExtF80 a, ExtF80 b);
bool extF80_lt(ExtF80 a, ExtF80 b);
bool extF80_le(ExtF80 a, ExtF80 b);

// Conversions: from double and from integers they are exact; to double the 64-bit significand
// is rounded once more, to the 53 bits of a normal double or the fewer of a denormal one.
ExtF80 f64_to_extF80(double a);
ExtF80 i32_to_extF80(std::int32_t a);
double extF80_to_f64(ExtF80 a);
