/*
 * Supplies the values behind literals, angles, factorials and powers. Both literal kinds share one
 * digit loop, while sine, arc sine and powers are reduced to the rounded sin, atan, exp and log.
 * Angles are scaled by AngleFactor, the size of a half turn in the current unit, so results depend
 * on its value at the call. Domains are mostly left to the caller to check beforehand.
 */
#include "engine/NumericFunctions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/DecimalConversion.h"
#include "engine/EngineState.h"
#include "engine/RoundedFunctions.h"

namespace {

// Both literal kinds: a prefix, then digits of `bitsPerDigit` bits read from the last one backwards.
void LiteralValue(const char* text, char prefix, int bitsPerDigit, double* value, std::int16_t* failure) {
  *value = 0.0;
  if (text[0] != prefix) {
    *failure = 1;
    return;
  }
  auto length = static_cast<int>(std::strlen(text));
  if (length == 1) {
    *failure = 2;
    return;
  }
  int radix = 1 << bitsPerDigit;
  std::uint32_t accumulator = 0;
  *failure = 0;
  // Reading from the right reports the rightmost fault: "$G1H" fails at position 4, not 2.
  for (int position = length; position >= 2 && *failure == 0; --position) {
    char c = text[position - 1];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : radix;
    if (digit >= radix) {
      *failure = static_cast<std::int16_t>(position);
      break;
    }
    int shift = bitsPerDigit * (length - position);
    // Digits beyond 32 bits are checked but add nothing; shifting by 32 or more would be
    // undefined.
    if (shift < 32) accumulator |= static_cast<std::uint32_t>(digit) << shift;
  }
  // The top bit is the sign, so "$FFFFFFFF" gives -1.
  if (*failure == 0) *value = static_cast<double>(static_cast<std::int32_t>(accumulator));
}

}  // namespace

void HexLiteralValue(const char* text, double* value, std::int16_t* failure) {
  LiteralValue(text, '$', 4, value, failure);
}

void BinaryLiteralValue(const char* text, double* value, std::int16_t* failure) {
  LiteralValue(text, '#', 1, value, failure);
}

double RoundToSixDecimals(double x) {
  // The largest doubles have 309 digits before the point.
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text - 1, x, std::chars_format::fixed, 6);
  if (error != std::errc()) return x;
  *end = '\0';
  std::size_t read;
  return ConvertDecimal(text, &read);
}

double SineOfAngle(double x) {
  // Rounded pi would leave a tiny residue at half turns. The tangent pole check compares with 0
  // and needs it exact: 90 degrees plus 90 matches k = 1.
  for (int k = -10; k <= 10; ++k) {
    if (static_cast<Extended>(x) == k * static_cast<Extended>(AngleFactor)) return 0.0;
  }
  return RoundedSin(static_cast<double>(static_cast<Extended>(kEnginePi) / AngleFactor * x));
}

double ArcSineToAngle(double x) {
  // Uses atan(x / sqrt(1 - x²)), whose divisor is zero at ±1, hence the separate cases below.
  if (x > -1.0 && x < 1.0) {
    double cosine = std::sqrt(static_cast<double>(Extended(1.0) - static_cast<Extended>(x) * x));
    double angle = RoundedAtan(static_cast<double>(static_cast<Extended>(x) / cosine));
    return static_cast<double>(static_cast<Extended>(angle) * kReciprocalEnginePi * AngleFactor);
  }
  if (x == 1.0) return 0.5 * AngleFactor;
  if (x == -1.0) return -0.5 * AngleFactor;
  return 0.0;
}

double Factorial(double x) {
  // Without rounding, 2.9999999999 would stop the loop at factor 2 and give 2 instead of 6.
  double n = RoundToSixDecimals(x);
  Extended product = 1.0;
  for (double factor = 1.0; factor <= n; factor += 1.0) product *= factor;
  return static_cast<double>(product);
}

double PowerOf(double base, double exponent) {
  if (base == 0.0) return 0.0;
  return RoundedExp(static_cast<double>(static_cast<Extended>(RoundedLog(base)) * exponent));
}

bool IsFiniteDouble(double x) {
  constexpr std::uint64_t kExponentBits = 0x7FF0000000000000;
  // Infinities and NaNs have all exponent bits set.
  return (std::bit_cast<std::uint64_t>(x) & kExponentBits) != kExponentBits;
}
