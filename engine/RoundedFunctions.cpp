#include "engine/RoundedFunctions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/WideConstants.h"
#include "engine/WideFixed.h"

// Each function is computed in fixed point at 128 bits with a known bound on its error; where the
// result lies too close to a midpoint between two doubles for that bound to tell which is nearer,
// again at 256 bits and then at 512 (Ziv's strategy). The results are transcendental, so that
// none is ever a midpoint itself.

namespace {

// The first pass sums the smallest terms of its series in double and needs only 96 bits; its
// results are within 2^-92 of the exact ones (2^36 units of the last limb), those of the later
// passes within a few thousand units (bounds beside the functions).
template <int N>
constexpr bool kFirstPass = N == 3;
template <int N>
constexpr int kSeriesBits = kFirstPass<N> ? 96 : WideFixed<N>::kFractionBits + 4;
template <int N>
constexpr std::uint64_t kErrorUnits = kFirstPass<N> ? std::uint64_t{1} << 40 : std::uint64_t{1} << 14;
constexpr std::uint64_t kSignificandMask = (std::uint64_t{1} << 52) - 1;

template <int N>
constexpr WideFixed<N> Constant(std::uint64_t integer, const std::uint64_t* fraction) {
  WideFixed<N> value = WideFixed<N>::Integer(integer);
  for (int i = 0; i < N - 1; ++i) value.limb[N - 2 - i] = fraction[i];
  return value;
}

template <int N>
constexpr WideFixed<N> kHalfPi = Constant<N>(1, kHalfPiFraction);
template <int N>
constexpr WideFixed<N> kLogTwo = Constant<N>(0, kLogTwoFraction);

// The first power n from which the terms bound^n / n! (or / n) are below 2^-bits.
constexpr int SeriesDegree(double bound, int bits, bool factorial) {
  double limit = 1.0;
  for (int i = 0; i < bits; ++i) limit /= 2.0;
  double power = 1.0;
  for (int n = 1;; ++n) {
    power *= factorial ? bound / n : bound;
    if ((factorial ? power : power / n) < limit) return n;
  }
}

constexpr int kMaximumDegree = 256;

template <int N>
constexpr std::array<WideFixed<N>, kMaximumDegree + 1> InverseFactorials() {
  std::array<WideFixed<N>, kMaximumDegree + 1> table{};
  table[0] = WideFixed<N>::Integer(1);
  for (int n = 1; n <= kMaximumDegree; ++n) table[n] = DivideSmall(table[n - 1], n);
  return table;
}
template <int N>
constexpr auto kInverseFactorials = InverseFactorials<N>();

template <int N>
constexpr std::array<WideFixed<N>, kMaximumDegree + 1> Inverses() {
  std::array<WideFixed<N>, kMaximumDegree + 1> table{};
  for (int n = 1; n <= kMaximumDegree; ++n) table[n] = DivideSmall(WideFixed<N>::Integer(1), n);
  return table;
}
template <int N>
constexpr auto kInverses = Inverses<N>();

constexpr std::array<double, kMaximumDegree + 1> DoubleInverses(bool factorial) {
  std::array<double, kMaximumDegree + 1> table{};
  table[0] = 1.0;
  for (int n = 1; n <= kMaximumDegree; ++n) table[n] = factorial ? table[n - 1] / n : 1.0 / n;
  return table;
}
constexpr auto kDoubleInverseFactorials = DoubleInverses(true);
constexpr auto kDoubleInverses = DoubleInverses(false);

// How far a series of terms bound^n / n! (or / n) for n = first, first + step, ... runs at N limbs,
// and from where the first pass sums it in double.
struct SeriesLength {
  int degree;
  int tailStart;
};

template <int N>
constexpr SeriesLength LengthOf(double bound, bool factorial, int first, int step) {
  auto aligned = [&](int n) { return n <= first ? first : first + (n - first + step - 1) / step * step; };
  int degree = aligned(SeriesDegree(bound, kSeriesBits<N>, factorial));
  int tailStart = kFirstPass<N> ? aligned(SeriesDegree(bound, 46, factorial)) : degree + step;
  return {degree, tailStart};
}

// A power series in Horner's form: the sum of c_n v^((n - first)/step) for n = first, first + step,
// ... up to the degree, with signs alternating or all positive; every partial sum lies between 0
// and 2 and none goes below zero. Each step in fixed point adds at most two units of error. In the
// first pass the terms from the first one below 2^-46 on are summed in double: their partial sums
// carry a relative error below 2^-46, so that the error they add is below 2^-92.
template <int N, bool kAlternating, int kStep>
WideFixed<N> PowerSeries(bool factorial, int first, SeriesLength length, const WideFixed<N>& v) {
  const WideFixed<N>* coefficients = factorial ? kInverseFactorials<N>.data() : kInverses<N>.data();
  const double* approximations = factorial ? kDoubleInverseFactorials.data() : kDoubleInverses.data();
  WideFixed<N> sum = coefficients[length.degree];
  int n = length.degree;
  if (length.tailStart <= length.degree) {
    double x = kAlternating ? -ApproximateDouble(v) : ApproximateDouble(v);
    double tail = approximations[length.degree];
    for (n = length.degree - kStep; n >= length.tailStart; n -= kStep) tail = approximations[n] + x * tail;
    sum = WideFromDouble<N>(tail);
    n = length.tailStart;
  }
  for (n -= kStep; n >= first; n -= kStep) {
    WideFixed<N> product = Multiply(v, sum);
    sum = kAlternating ? Subtract(coefficients[n], product) : Add(coefficients[n], product);
  }
  return sum;
}

// sin r for 0 <= r <= 0.79.
template <int N>
WideFixed<N> SineSeries(const WideFixed<N>& r) {
  constexpr SeriesLength kLength = LengthOf<N>(0.79, true, 1, 2);
  static_assert(kLength.degree <= kMaximumDegree);
  return Multiply(r, PowerSeries<N, true, 2>(true, 1, kLength, Multiply(r, r)));
}

// cos r for 0 <= r <= 0.79.
template <int N>
WideFixed<N> CosineSeries(const WideFixed<N>& r) {
  constexpr SeriesLength kLength = LengthOf<N>(0.79, true, 0, 2);
  static_assert(kLength.degree <= kMaximumDegree);
  return PowerSeries<N, true, 2>(true, 0, kLength, Multiply(r, r));
}

// e^r for 0 <= r < log 2: e^(j/16) e^(r - j/16) for the sixteenth j/16 at or below r.
template <int N>
WideFixed<N> ExponentialSeries(const WideFixed<N>& r) {
  constexpr SeriesLength kLength = LengthOf<N>(0.0625, true, 0, 1);
  static_assert(kLength.degree <= kMaximumDegree);
  auto j = static_cast<std::uint64_t>(r.limb[N - 2] >> 60);
  WideFixed<N> rest = Subtract(r, ShiftRight(WideFixed<N>::Integer(j), 4));
  WideFixed<N> sum = PowerSeries<N, false, 1>(true, 0, kLength, rest);
  return j == 0 ? sum : Multiply(sum, Constant<N>(1, kExponentialOfSixteenths[j - 1]));
}

// atan u for 0 <= u <= 0.032.
template <int N>
WideFixed<N> ArcTangentSeries(const WideFixed<N>& u) {
  constexpr SeriesLength kLength = LengthOf<N>(0.032, false, 1, 2);
  static_assert(kLength.degree <= kMaximumDegree);
  return Multiply(u, PowerSeries<N, true, 2>(false, 1, kLength, Multiply(u, u)));
}

// atanh s for 0 <= s <= 0.1716.
template <int N>
WideFixed<N> HyperbolicArcTangentSeries(const WideFixed<N>& s) {
  constexpr SeriesLength kLength = LengthOf<N>(0.1716, false, 1, 2);
  static_assert(kLength.degree <= kMaximumDegree);
  return Multiply(s, PowerSeries<N, false, 2>(false, 1, kLength, Multiply(s, s)));
}

// The double nearest to ±v·2^scale, where v lies within `error` units of its last limb of the
// exact value; false where a midpoint between two doubles lies that close, so that the nearer of
// them is not known at this precision. v is below 2^(64N - 2).
template <int N>
bool RoundToNearest(const WideFixed<N>& v, int scale, std::uint64_t error, bool negative, double* result) {
  constexpr int kFractionBits = WideFixed<N>::kFractionBits;
  int top = HighestBit(v);
  if (top < 0) return false;
  // The position in v of the result's last bit: 53 bits, or fewer among the subnormals.
  int last = std::max(top - 52, -1074 + kFractionBits - scale);
  // The error must stay below a quarter of the last bit, so that a result that the error moves
  // into the binade below, whose midpoints are twice as close, still rounds the same.
  if (last < 2 + static_cast<int>(std::bit_width(error))) return false;
  if (last > 64 * N - 1) {
    *result = negative ? -0.0 : 0.0;  // v and its error are below a quarter of the last bit
    return true;
  }
  WideFixed<N + 1> low, high, half, spread;
  for (int i = 0; i < N; ++i) low.limb[i] = v.limb[i];
  half.limb[(last - 1) / 64] = std::uint64_t{1} << ((last - 1) % 64);
  spread.limb[0] = error;
  low = Add(low, half);
  high = ShiftRight(Add(low, spread), last);
  low = ShiftRight(Subtract(low, spread), last);
  if (low.limb[0] != high.limb[0]) return false;
  double magnitude = std::ldexp(static_cast<double>(low.limb[0]), last - kFractionBits + scale);
  *result = negative ? -magnitude : magnitude;
  return true;
}

// 64 bits of 2/pi from its `start`th fraction bit (counted from 1) on; bits before the point are 0.
std::uint64_t TwoOverPiBits(int start) {
  int bit = start - 1;
  int word = bit >> 6, shift = bit & 63;
  auto at = [](int index) { return index < 0 ? std::uint64_t{0} : kTwoOverPiWords[index]; };
  return (at(word) << shift) | (shift != 0 ? at(word + 1) >> (64 - shift) : 0);
}

// x >= 0.78 reduced: x·2/pi = 4j + quadrant + f with |f| <= 1/2, and r = |f|·pi/2. With x = m·2^e,
// the bits of 2/pi before the (e-1)th give multiples of 4 and are left out; the window of N limbs
// that follows leaves an error below 2^-9 units of r's last limb.
template <int N>
void ReduceByHalfPi(double x, WideFixed<N>* r, bool* rNegative, unsigned* quadrant) {
  auto bits = std::bit_cast<std::uint64_t>(x);
  std::uint64_t m = (bits & kSignificandMask) | (kSignificandMask + 1);
  int e = static_cast<int>(bits >> 52) - 1075;
  WideFixed<N> window;
  for (int i = 0; i < N; ++i) window.limb[N - 1 - i] = TwoOverPiBits(e - 1 + 64 * i);
  // m·window / 2^(64N - 2) is x·2/pi modulo 4.
  std::uint64_t product[N + 1] = {};
  for (int i = 0; i < N; ++i) {
    std::uint64_t high = 0, low = 0;
    MultiplyLimbs(window.limb[i], m, &high, &low);
    product[i] += low;
    product[i + 1] = high + (product[i] < low ? 1 : 0);
  }
  *quadrant = static_cast<unsigned>(product[N - 1] >> 62);
  WideFixed<N> f;
  for (int i = 0; i < N - 1; ++i) f.limb[i] = (product[i] >> 62) | (product[i + 1] << 2);
  *rNegative = (f.limb[N - 2] >> 63) != 0;
  if (*rNegative) {
    f = Subtract(WideFixed<N>::Integer(1), f);
    *quadrant = (*quadrant + 1) & 3;
  }
  *r = Multiply(f, kHalfPi<N>);
}

// Error: r within 4 units, each series step 2, and the series has at most 50 steps.
template <int N>
struct Sine {
  static bool Attempt(double x, std::uint64_t error, double* result) {
    double magnitude = std::fabs(x);
    WideFixed<N> r;
    bool rNegative = false;
    unsigned quadrant = 0;
    if (magnitude < 0.78) {
      r = WideFromDouble<N>(magnitude);  // exact, as magnitude >= 2^-26
    } else {
      ReduceByHalfPi(magnitude, &r, &rNegative, &quadrant);
    }
    // sin(q·pi/2 + r) is sin r, cos r, -sin r, -cos r for q = 0 to 3.
    bool even = quadrant % 2 == 0;
    WideFixed<N> value = even ? SineSeries(r) : CosineSeries(r);
    bool negative = ((x < 0) != (quadrant >= 2)) != (even && rNegative);
    return RoundToNearest(value, 0, error, negative, result);
  }
};

// 1/x for x > 1 (and 0 for an infinite x): the reciprocal of x's significand, shifted.
template <int N>
WideFixed<N> ReciprocalOfDouble(double x) {
  if (std::isinf(x)) return WideFixed<N>();
  auto bits = std::bit_cast<std::uint64_t>(x);
  double significand = std::bit_cast<double>((bits & kSignificandMask) | (std::uint64_t{1023} << 52));
  return ShiftRight(Reciprocal(WideFromDouble<N>(significand), kSeriesBits<N>), static_cast<int>(bits >> 52) - 1023);
}

// atan w for 0 <= w <= 1: atan c + atan((w - c)/(1 + w c)) for c the nearest sixteenth, the
// second argument at most 1/32.
template <int N>
WideFixed<N> ArcTangentOfUnit(const WideFixed<N>& w) {
  auto j = static_cast<std::uint64_t>(ApproximateDouble(w) * 16.0 + 0.5);
  WideFixed<N> c = ShiftRight(WideFixed<N>::Integer(j), 4);
  bool below = Less(w, c);
  WideFixed<N> difference = below ? Subtract(c, w) : Subtract(w, c);
  WideFixed<N> denominator = Add(WideFixed<N>::Integer(1), Multiply(w, c));
  WideFixed<N> rest = ArcTangentSeries(Multiply(difference, Reciprocal(denominator, kSeriesBits<N>)));
  if (j == 0) return rest;
  WideFixed<N> nearest = Constant<N>(0, kArcTangentOfSixteenths[j - 1]);
  return below ? Subtract(nearest, rest) : Add(nearest, rest);
}

// atan x = pi/2 - atan(1/x) for x > 1. Error: the reciprocals within a few units, the constants
// within one, the series under 100.
template <int N>
struct ArcTangent {
  static bool Attempt(double x, std::uint64_t error, double* result) {
    double magnitude = std::fabs(x);
    bool inverted = magnitude > 1.0;
    WideFixed<N> w = inverted ? ReciprocalOfDouble<N>(magnitude) : WideFromDouble<N>(magnitude);
    WideFixed<N> angle = ArcTangentOfUnit(w);
    if (inverted) angle = Subtract(kHalfPi<N>, angle);
    return RoundToNearest(angle, 0, error, x < 0, result);
  }
};

// e^x = 2^k e^r with x = k log 2 + r, 0 <= r < log 2. Error: k log 2 within |k| <= 1076 units,
// doubled by e^r, the series under 100 and the constant of e^(j/16) within 2.
template <int N>
struct Exponential {
  static bool Attempt(double x, std::uint64_t error, double* result) {
    WideFixed<N> magnitude = WideFromDouble<N>(std::fabs(x));  // exact, as |x| >= 2^-54
    auto n = static_cast<std::uint64_t>(std::fabs(x) / 0.6931471805599453);
    WideFixed<N> multiple = MultiplySmall(kLogTwo<N>, n);
    WideFixed<N> r;
    int k = 0;
    if (x > 0) {
      if (Less(magnitude, multiple)) multiple = Subtract(multiple, kLogTwo<N>), --n;
      r = Subtract(magnitude, multiple);
      if (!Less(r, kLogTwo<N>)) r = Subtract(r, kLogTwo<N>), ++n;
      k = static_cast<int>(n);
    } else {
      while (Less(multiple, magnitude)) multiple = Add(multiple, kLogTwo<N>), ++n;
      r = Subtract(multiple, magnitude);
      if (!Less(r, kLogTwo<N>)) r = Subtract(r, kLogTwo<N>), --n;
      k = -static_cast<int>(n);
    }
    return RoundToNearest(ExponentialSeries(r), k, error, false, result);
  }
};

// log x = e log 2 + 2 atanh((m - 1)/(m + 1)) with x = m·2^e, m in [0.707, 1.415). Error: e log 2
// within |e| <= 1074 units, the quotient within 3 and the series under 400 after doubling.
template <int N>
struct Logarithm {
  static bool Attempt(double x, std::uint64_t error, double* result) {
    auto bits = std::bit_cast<std::uint64_t>(x);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (e == -1023) {  // a subnormal: normalise its significand
      int top = std::bit_width(bits) - 1;
      bits = (bits << (52 - top)) & kSignificandMask;
      e = top - 1074;
    }
    double m = std::bit_cast<double>((bits & kSignificandMask) | (std::uint64_t{1023} << 52));
    if (m >= 1.4142135623730951) m /= 2.0, ++e;
    WideFixed<N> wideM = WideFromDouble<N>(m);
    WideFixed<N> one = WideFixed<N>::Integer(1);
    bool below = m < 1.0;
    WideFixed<N> difference = below ? Subtract(one, wideM) : Subtract(wideM, one);
    WideFixed<N> s = Multiply(difference, Reciprocal(Add(wideM, one), kSeriesBits<N>));
    WideFixed<N> logM = MultiplySmall(HyperbolicArcTangentSeries(s), 2);
    WideFixed<N> scaled = MultiplySmall(kLogTwo<N>, static_cast<std::uint64_t>(e < 0 ? -e : e));
    bool negative = e < 0 || (e == 0 && below);
    WideFixed<N> sum = (e < 0) == below ? Add(scaled, logM) : Less(scaled, logM) ? Subtract(logM, scaled)
                                                                                 : Subtract(scaled, logM);
    return RoundToNearest(sum, 0, error, negative, result);
  }
};

// At 512 bits the error is taken as none: no double is known whose result lies within 2^-400 of
// its value of a midpoint.
template <template <int> class Function>
double NearestResult(double x, int firstPass) {
  double result = 0.0;
  if (firstPass <= 0 && Function<3>::Attempt(x, kErrorUnits<3>, &result)) return result;
  if (firstPass <= 1 && Function<5>::Attempt(x, kErrorUnits<5>, &result)) return result;
  Function<9>::Attempt(x, 0, &result);
  return result;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double SineFrom(int firstPass, double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return kNaN;
  // sin x = x - x^3/6 + ..., and x^3/6 is below a quarter of x's last bit.
  if (std::fabs(x) < 0x1p-26) return x;
  return NearestResult<Sine>(x, firstPass);
}

double ArcTangentFrom(int firstPass, double x) {
  if (std::isnan(x)) return x;
  // atan x = x - x^3/3 + ..., and x^3/3 is below a quarter of x's last bit.
  if (std::fabs(x) < 0x1p-27) return x;
  return NearestResult<ArcTangent>(x, firstPass);
}

double ExponentialFrom(int firstPass, double x) {
  if (std::isnan(x)) return x;
  if (x > 710.0) return std::numeric_limits<double>::infinity();
  if (x < -746.0) return 0.0;
  // e^x = 1 + x + ..., within a quarter of the last bit of 1 or of the double below it.
  if (std::fabs(x) < 0x1p-54) return 1.0;
  return NearestResult<Exponential>(x, firstPass);
}

double LogarithmFrom(int firstPass, double x) {
  if (std::isnan(x)) return x;
  if (x < 0.0) return kNaN;
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  if (x == 1.0) return 0.0;
  return NearestResult<Logarithm>(x, firstPass);
}

}  // namespace

double RoundedSin(double x) { return SineFrom(0, x); }
double RoundedAtan(double x) { return ArcTangentFrom(0, x); }
double RoundedExp(double x) { return ExponentialFrom(0, x); }
double RoundedLog(double x) { return LogarithmFrom(0, x); }

double RoundedFromPass(RoundedFunction function, int firstPass, double x) {
  switch (function) {
    case RoundedFunction::Sin: return SineFrom(firstPass, x);
    case RoundedFunction::Atan: return ArcTangentFrom(firstPass, x);
    case RoundedFunction::Exp: return ExponentialFrom(firstPass, x);
    case RoundedFunction::Log: return LogarithmFrom(firstPass, x);
  }
  return kNaN;
}
