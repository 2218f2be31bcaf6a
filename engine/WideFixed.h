#pragma once

// Unsigned fixed-point numbers of N 64-bit limbs, the most significant limb the integer part: the
// working precision of the correctly rounded functions (engine/RoundedFunctions.h). Each operation
// truncates, so that its result lies below the exact one by less than a unit of the last limb;
// subtraction and shifts are exact where the operands are.
#include <bit>
#include <cstdint>

// The 128-bit product of two limbs from their 32-bit halves, for compilers without a 128-bit integer.
constexpr void MultiplyLimbsByHalves(std::uint64_t a, std::uint64_t b, std::uint64_t* high, std::uint64_t* low) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFF;
  std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
  std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
  std::uint64_t highLow = (a >> 32) * (b & kHalf);
  std::uint64_t highHigh = (a >> 32) * (b >> 32);
  std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  *low = (middle << 32) | (lowLow & kHalf);
  *high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
}

constexpr void MultiplyLimbs(std::uint64_t a, std::uint64_t b, std::uint64_t* high, std::uint64_t* low) {
#ifdef __SIZEOF_INT128__
  __extension__ using Wide = unsigned __int128;
  Wide product = static_cast<Wide>(a) * b;
  *high = static_cast<std::uint64_t>(product >> 64);
  *low = static_cast<std::uint64_t>(product);
#else
  MultiplyLimbsByHalves(a, b, high, low);
#endif
}

// The loops over limbs are unrolled: N is small, and their carries then stay in registers.
#define RECKONER_UNROLL _Pragma("GCC unroll 16")

template <int N>
struct WideFixed {
  static_assert(N >= 2);
  static constexpr int kFractionBits = 64 * (N - 1);
  std::uint64_t limb[N] = {};  // least significant first

  static constexpr WideFixed Integer(std::uint64_t value) {
    WideFixed result;
    result.limb[N - 1] = value;
    return result;
  }
};

template <int N>
constexpr bool IsZero(const WideFixed<N>& a) {
  for (std::uint64_t limb : a.limb) {
    if (limb != 0) return false;
  }
  return true;
}

template <int N>
constexpr bool Less(const WideFixed<N>& a, const WideFixed<N>& b) {
  for (int i = N - 1; i >= 0; --i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
  }
  return false;
}

template <int N>
constexpr WideFixed<N> Add(const WideFixed<N>& a, const WideFixed<N>& b) {
  WideFixed<N> sum;
  std::uint64_t carry = 0;
  RECKONER_UNROLL
  for (int i = 0; i < N; ++i) {
    std::uint64_t partial = a.limb[i] + carry;
    carry = partial < carry ? 1 : 0;
    sum.limb[i] = partial + b.limb[i];
    carry += sum.limb[i] < partial ? 1 : 0;
  }
  return sum;
}

// a - b for a >= b.
template <int N>
constexpr WideFixed<N> Subtract(const WideFixed<N>& a, const WideFixed<N>& b) {
  WideFixed<N> difference;
  std::uint64_t borrow = 0;
  RECKONER_UNROLL
  for (int i = 0; i < N; ++i) {
    std::uint64_t partial = a.limb[i] - borrow;
    borrow = a.limb[i] < borrow ? 1 : 0;
    difference.limb[i] = partial - b.limb[i];
    borrow += partial < b.limb[i] ? 1 : 0;
  }
  return difference;
}

// The product's integer part must fit in one limb.
template <int N>
constexpr WideFixed<N> Multiply(const WideFixed<N>& a, const WideFixed<N>& b) {
  std::uint64_t product[2 * N] = {};
  RECKONER_UNROLL
  for (int i = 0; i < N; ++i) {
    if (a.limb[i] == 0) continue;  // often the integer part
    std::uint64_t carry = 0;
    RECKONER_UNROLL
    for (int j = 0; j < N; ++j) {
      std::uint64_t high = 0, low = 0;
      MultiplyLimbs(a.limb[i], b.limb[j], &high, &low);
      low += carry;
      high += low < carry ? 1 : 0;
      product[i + j] += low;
      high += product[i + j] < low ? 1 : 0;
      carry = high;
    }
    product[i + N] = carry;
  }
  WideFixed<N> result;
  RECKONER_UNROLL
  for (int i = 0; i < N; ++i) result.limb[i] = product[i + N - 1];
  return result;
}

template <int N>
constexpr WideFixed<N> MultiplySmall(const WideFixed<N>& a, std::uint64_t factor) {
  WideFixed<N> result;
  std::uint64_t carry = 0;
  RECKONER_UNROLL
  for (int i = 0; i < N; ++i) {
    std::uint64_t high = 0, low = 0;
    MultiplyLimbs(a.limb[i], factor, &high, &low);
    result.limb[i] = low + carry;
    carry = high + (result.limb[i] < low ? 1 : 0);
  }
  return result;
}

// Long division by 32-bit digits, so that it needs no wider integer.
template <int N>
constexpr WideFixed<N> DivideSmall(const WideFixed<N>& a, std::uint32_t divisor) {
  WideFixed<N> quotient;
  std::uint64_t remainder = 0;
  for (int i = N - 1; i >= 0; --i) {
    std::uint64_t upper = (remainder << 32) | (a.limb[i] >> 32);
    std::uint64_t upperQuotient = upper / divisor;
    remainder = upper % divisor;
    std::uint64_t lower = (remainder << 32) | (a.limb[i] & 0xFFFFFFFF);
    remainder = lower % divisor;
    quotient.limb[i] = (upperQuotient << 32) | (lower / divisor);
  }
  return quotient;
}

template <int N>
constexpr WideFixed<N> ShiftRight(const WideFixed<N>& a, int bits) {
  WideFixed<N> result;
  int limbs = bits / 64, rest = bits % 64;
  for (int i = 0; i + limbs < N; ++i) {
    result.limb[i] = a.limb[i + limbs] >> rest;
    if (rest != 0 && i + limbs + 1 < N) result.limb[i] |= a.limb[i + limbs + 1] << (64 - rest);
  }
  return result;
}

// The index of the highest bit set, counted from the last limb's lowest; -1 for zero.
template <int N>
constexpr int HighestBit(const WideFixed<N>& a) {
  for (int i = N - 1; i >= 0; --i) {
    if (a.limb[i] != 0) return 64 * i + 63 - std::countl_zero(a.limb[i]);
  }
  return -1;
}

// A double 0 <= v < 2^64, truncated to the fraction's bits.
template <int N>
WideFixed<N> WideFromDouble(double v) {
  WideFixed<N> result;
  if (v == 0.0) return result;
  auto bits = std::bit_cast<std::uint64_t>(v);
  int biased = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  // v = significand * 2^(position - fraction bits), with the significand's bit 0 at `position`.
  int position = (biased != 0 ? biased : 1) - 1075 + WideFixed<N>::kFractionBits;
  for (int i = 0; i < N; ++i) {
    int shift = position - 64 * i;
    if (shift >= 64 || shift <= -64) continue;
    result.limb[i] = shift >= 0 ? significand << shift : significand >> -shift;
  }
  return result;
}

// The nearest double or one next to it: a first guess for Newton's iteration.
template <int N>
double ApproximateDouble(const WideFixed<N>& a) {
  double value = 0.0, unit = 1.0;
  for (int i = N - 1; i >= N - 3 && i >= 0; --i) {
    value += static_cast<double>(a.limb[i]) * unit;
    unit *= 0x1p-64;
  }
  return value;
}

// 1 / b for b in [2^-8, 2^8] to `bits` bits or to the last limb: Newton's y <- y (2 - b y) from a
// double's guess, each step doubling the 50 bits or more that the guess has right.
template <int N>
WideFixed<N> Reciprocal(const WideFixed<N>& b, int bits) {
  WideFixed<N> y = WideFromDouble<N>(1.0 / ApproximateDouble(b));
  for (int correct = 50; correct < bits; correct *= 2) {
    y = Multiply(y, Subtract(WideFixed<N>::Integer(2), Multiply(b, y)));
  }
  return y;
}
