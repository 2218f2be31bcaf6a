#include "engine/ExtF80.h"

#include <bit>
#include <utility>

namespace {

constexpr std::int32_t kBias = 16383;
constexpr std::int32_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000;
constexpr std::uint64_t kQuietBit = 0x4000000000000000;
constexpr std::uint64_t kHalf = 0x8000000000000000;  // of the word below the last significand bit

// A significand with 64 more bits below it: the exact result of an operation before rounding,
// with any bits lost to a shift folded into the lowest one ("jammed") so that a tie stays a tie
// only when it is exact.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// A finite, non-zero value: significand * 2^(exponent - kBias - 63), the significand's integer
// bit set. A denormal's exponent is below 1 once its significand is normalized.
struct Unpacked {
  bool sign;
  std::int32_t exponent;
  std::uint64_t significand;
};

bool SignOf(ExtF80 a) { return (a.signExponent >> 15) != 0; }
std::int32_t ExponentOf(ExtF80 a) { return a.signExponent & kMaxExponent; }

ExtF80 Pack(bool sign, std::int32_t exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exponent)};
}
ExtF80 Zero(bool sign) { return Pack(sign, 0, 0); }
ExtF80 Infinity(bool sign) { return Pack(sign, kMaxExponent, kIntegerBit); }
// The x87's "indefinite": what an invalid operation gives when no operand is a NaN.
ExtF80 DefaultNaN() { return Pack(true, kMaxExponent, kIntegerBit | kQuietBit); }

bool IsNaN(ExtF80 a) { return ExponentOf(a) == kMaxExponent && (a.significand << 1) != 0; }
bool IsInfinity(ExtF80 a) { return ExponentOf(a) == kMaxExponent && (a.significand << 1) == 0; }
bool IsZero(ExtF80 a) { return ExponentOf(a) == 0 && a.significand == 0; }

ExtF80 Quiet(ExtF80 a) { return {a.significand | kQuietBit, a.signExponent}; }

bool IsQuiet(ExtF80 a) { return (a.significand & kQuietBit) != 0; }

// The x87 hands on a NaN operand, made quiet. Of two, a quiet one before a signalling one, else
// the one with the larger significand, and of two with the same significand, the positive one.
ExtF80 PropagateNaN(ExtF80 a, ExtF80 b) {
  if (!IsNaN(b)) return Quiet(a);
  if (!IsNaN(a)) return Quiet(b);
  if (IsQuiet(a) != IsQuiet(b)) return IsQuiet(a) ? a : b;
  if (a.significand != b.significand) return Quiet(a.significand > b.significand ? a : b);
  return Quiet(SignOf(a) ? b : a);
}

Unpacked Unpack(ExtF80 a) {
  std::int32_t exponent = ExponentOf(a);
  std::uint64_t significand = a.significand;
  if (exponent == 0) {
    // A denormal counts its significand at the scale of exponent 1.
    int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent = 1 - shift;
  }
  return {SignOf(a), exponent, significand};
}

Wide ShiftRightJam(Wide x, std::int32_t count) {
  if (count == 0) return x;
  if (count < 64) {
    bool lost = (x.low << (64 - count)) != 0;
    return {x.high >> count, (x.high << (64 - count)) | (x.low >> count) | (lost ? 1 : 0)};
  }
  if (count == 64) return {0, x.high | (x.low != 0 ? 1 : 0)};
  if (count < 128) {
    bool lost = (x.high << (128 - count)) != 0 || x.low != 0;
    return {0, (x.high >> (count - 64)) | (lost ? 1 : 0)};
  }
  return {0, (x.high | x.low) != 0 ? 1u : 0u};
}

Wide ShiftLeft(Wide x, int count) {
  if (count == 0) return x;
  if (count >= 64) return {x.low << (count - 64), 0};
  return {(x.high << count) | (x.low >> (64 - count)), x.low << count};
}

// Rounds an exact result to 64 bits, to nearest with ties to even. `x.high` has its integer bit
// set; an exponent below 1 makes the result denormal (or zero), rounded at the denormal's last
// bit, as the x87 does with underflow masked.
ExtF80 RoundAndPack(bool sign, std::int32_t exponent, Wide x) {
  if (exponent < 1) {
    x = ShiftRightJam(x, 1 - exponent);
    exponent = 0;
  }
  bool roundUp = x.low > kHalf || (x.low == kHalf && (x.high & 1) != 0);
  if (roundUp) {
    ++x.high;
    if (x.high == 0) {
      x.high = kIntegerBit;
      ++exponent;
    }
  }
  // A denormal that rounded up to the smallest normal.
  if (exponent == 0 && (x.high & kIntegerBit) != 0) exponent = 1;
  if (exponent >= kMaxExponent) return Infinity(sign);
  return Pack(sign, exponent, x.high);
}

// The 128-bit product of two 64-bit numbers, from 32-bit halves.
Wide Multiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
  std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  std::uint64_t lowLow = aLow * bLow;
  std::uint64_t lowHigh = aLow * bHigh;
  std::uint64_t highLow = aHigh * bLow;
  std::uint64_t highHigh = aHigh * bHigh;
  std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
  std::uint64_t low = (middle << 32) | (lowLow & 0xFFFFFFFF);
  std::uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return {high, low};
}

// |a| + |b| or |a| - |b| for finite, non-zero operands.
ExtF80 AddMagnitudes(bool sign, Unpacked a, Unpacked b) {
  if (a.exponent < b.exponent) std::swap(a, b);
  Wide smaller = ShiftRightJam({b.significand, 0}, a.exponent - b.exponent);
  std::uint64_t sum = a.significand + smaller.high;
  std::int32_t exponent = a.exponent;
  Wide exact{sum, smaller.low};
  if (sum < a.significand) {
    exact = ShiftRightJam(exact, 1);
    exact.high |= kIntegerBit;
    ++exponent;
  }
  return RoundAndPack(sign, exponent, exact);
}

ExtF80 SubtractMagnitudes(bool sign, Unpacked a, Unpacked b) {
  if (a.exponent == b.exponent && a.significand == b.significand) return Zero(false);
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
    sign = !sign;
  }
  Wide smaller = ShiftRightJam({b.significand, 0}, a.exponent - b.exponent);
  std::uint64_t low = 0 - smaller.low;
  std::uint64_t high = a.significand - smaller.high - (smaller.low != 0 ? 1 : 0);
  Wide exact{high, low};
  // Only operands within one place of each other can cancel more than one bit, and their
  // difference was formed without loss.
  int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
  return RoundAndPack(sign, a.exponent - shift, ShiftLeft(exact, shift));
}

ExtF80 AddSigned(ExtF80 a, ExtF80 b, bool negateB) {
  bool signA = SignOf(a);
  bool signB = SignOf(b) != negateB;
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInfinity(a)) return IsInfinity(b) && signA != signB ? DefaultNaN() : a;
  if (IsInfinity(b)) return Infinity(signB);
  if (IsZero(a) && IsZero(b)) return Zero(signA && signB);
  if (IsZero(b)) return a;
  if (IsZero(a)) return Pack(signB, ExponentOf(b), b.significand);
  Unpacked unpackedA = Unpack(a), unpackedB = Unpack(b);
  if (signA == signB) return AddMagnitudes(signA, unpackedA, unpackedB);
  return SubtractMagnitudes(signA, unpackedA, unpackedB);
}

// The quotient of two significands in [1, 2) as 64 bits with the round bit and the rest below.
Wide DivideSignificands(std::uint64_t dividend, std::uint64_t divisor, bool doubled) {
  // The partial remainder has 65 bits: `carry` is its top one.
  bool carry = doubled && (dividend & kIntegerBit) != 0;
  std::uint64_t remainder = doubled ? dividend << 1 : dividend;
  std::uint64_t quotient = 0;
  bool roundBit = false;
  for (int bit = 0; bit < 65; ++bit) {
    bool fits = carry || remainder >= divisor;
    if (fits) remainder -= divisor;
    if (bit < 64) {
      quotient = (quotient << 1) | (fits ? 1 : 0);
    } else {
      roundBit = fits;
    }
    carry = (remainder & kIntegerBit) != 0;
    remainder <<= 1;
  }
  bool rest = carry || remainder != 0;
  return {quotient, (roundBit ? kHalf : 0) | (rest ? 1 : 0)};
}

std::uint64_t DoubleBits(double a) { return std::bit_cast<std::uint64_t>(a); }

}  // namespace

ExtF80 extF80_add(ExtF80 a, ExtF80 b) { return AddSigned(a, b, false); }

ExtF80 extF80_sub(ExtF80 a, ExtF80 b) { return AddSigned(a, b, true); }

ExtF80 extF80_mul(ExtF80 a, ExtF80 b) {
  bool sign = SignOf(a) != SignOf(b);
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInfinity(a) || IsInfinity(b)) return IsZero(a) || IsZero(b) ? DefaultNaN() : Infinity(sign);
  if (IsZero(a) || IsZero(b)) return Zero(sign);
  Unpacked unpackedA = Unpack(a), unpackedB = Unpack(b);
  Wide product = Multiply(unpackedA.significand, unpackedB.significand);
  std::int32_t exponent = unpackedA.exponent + unpackedB.exponent - kBias;
  if ((product.high & kIntegerBit) != 0) {
    ++exponent;
  } else {
    product = ShiftLeft(product, 1);
  }
  return RoundAndPack(sign, exponent, product);
}

ExtF80 extF80_div(ExtF80 a, ExtF80 b) {
  bool sign = SignOf(a) != SignOf(b);
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInfinity(a)) return IsInfinity(b) ? DefaultNaN() : Infinity(sign);
  if (IsInfinity(b)) return Zero(sign);
  if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Infinity(sign);
  if (IsZero(a)) return Zero(sign);
  Unpacked unpackedA = Unpack(a), unpackedB = Unpack(b);
  bool doubled = unpackedA.significand < unpackedB.significand;
  std::int32_t exponent = unpackedA.exponent - unpackedB.exponent + kBias - (doubled ? 1 : 0);
  return RoundAndPack(sign, exponent, DivideSignificands(unpackedA.significand, unpackedB.significand, doubled));
}

bool extF80_eq(ExtF80 a, ExtF80 b) {
  if (IsNaN(a) || IsNaN(b)) return false;
  if (IsZero(a) && IsZero(b)) return true;
  return a.signExponent == b.signExponent && a.significand == b.significand;
}

bool extF80_lt(ExtF80 a, ExtF80 b) {
  if (IsNaN(a) || IsNaN(b)) return false;
  if (IsZero(a) && IsZero(b)) return false;
  bool signA = SignOf(a), signB = SignOf(b);
  if (signA != signB) return signA;
  std::int32_t exponentA = ExponentOf(a), exponentB = ExponentOf(b);
  bool smaller = exponentA < exponentB || (exponentA == exponentB && a.significand < b.significand);
  bool larger = exponentA > exponentB || (exponentA == exponentB && a.significand > b.significand);
  return signA ? larger : smaller;
}

bool extF80_le(ExtF80 a, ExtF80 b) { return extF80_eq(a, b) || extF80_lt(a, b); }

ExtF80 f64_to_extF80(double a) {
  std::uint64_t bits = DoubleBits(a);
  bool sign = (bits >> 63) != 0;
  auto exponent = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFF;
  if (exponent == 0x7FF) {
    if (fraction == 0) return Infinity(sign);
    return Pack(sign, kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(sign);
    std::uint64_t significand = fraction << 11;
    int shift = std::countl_zero(significand);
    return Pack(sign, kBias - 1022 - shift, significand << shift);
  }
  return Pack(sign, exponent - 1023 + kBias, kIntegerBit | (fraction << 11));
}

ExtF80 i32_to_extF80(std::int32_t a) {
  if (a == 0) return Zero(false);
  bool sign = a < 0;
  std::uint64_t magnitude = sign ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(a))
                                 : static_cast<std::uint64_t>(a);
  int shift = std::countl_zero(magnitude);
  return Pack(sign, kBias + 63 - shift, magnitude << shift);
}

double extF80_to_f64(ExtF80 a) {
  bool sign = SignOf(a);
  std::uint64_t signBit = sign ? 0x8000000000000000 : 0;
  if (IsNaN(a)) {
    // The payload's top 52 bits, made quiet.
    return std::bit_cast<double>(signBit | 0x7FF8000000000000 | ((a.significand << 1) >> 12));
  }
  if (IsInfinity(a)) return std::bit_cast<double>(signBit | 0x7FF0000000000000);
  if (IsZero(a)) return std::bit_cast<double>(signBit);
  Unpacked value = Unpack(a);
  std::int32_t exponent = value.exponent - kBias + 1023;
  // The bits of the significand below the double's last one, 11 for a normal double and more
  // for a denormal, which counts at the scale of exponent 1.
  std::int32_t dropped = exponent >= 1 ? 11 : 11 + 1 - exponent;
  Wide x = ShiftRightJam({value.significand, 0}, dropped);
  bool roundUp = x.low > kHalf || (x.low == kHalf && (x.high & 1) != 0);
  std::uint64_t significand = x.high + (roundUp ? 1 : 0);
  if (exponent < 1) {
    // A denormal that rounds up to 2^52 is the smallest normal, whose exponent field is that bit.
    return std::bit_cast<double>(signBit | significand);
  }
  if (significand == (std::uint64_t{1} << 53)) {
    significand >>= 1;
    ++exponent;
  }
  if (exponent >= 0x7FF) return std::bit_cast<double>(signBit | 0x7FF0000000000000);
  return std::bit_cast<double>(signBit | (static_cast<std::uint64_t>(exponent) << 52) |
                               (significand & 0x000FFFFFFFFFFFFF));
}
