// The software extended type against the x87 of the machine at hand, bit for bit: a table of edge
// cases, then random operands drawn to reach carries, ties, cancellation and both roundings.
// RECKONER_DIFFERENTIAL_PAIRS sets how many random operands each operation gets (a long run).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/EngineState.h"
#include "engine/ExtF80.h"

#if defined(__x86_64__) && LDBL_MANT_DIG == 64

namespace {

// The tests run each operation twice on the same operands, once in software and once on the x87,
// and compare the results as text. An operand starts as a row of the table or a draw from
// Operands, goes through Agree into Software and Hardware, and a mismatch is counted in the
// fixture and reported. The fixture must have loaded the engine's control word before Hardware
// runs, because rounding and exception masks come from the processor's current state.
enum class Operation { Add, Subtract, Multiply, Divide, Equal, Less, LessOrEqual, ToDouble, FromDouble, FromInt };

// Agree indexes this by the enumerator's value, so the names must stay in the order of Operation.
constexpr const char* kOperationNames[] = {"add", "sub", "mul", "div", "eq", "lt", "le", "to_f64", "f64_to", "i32_to"};

// The arguments come in the order in which Text prints them, sign and exponent first, while ExtF80
// holds the significand first.
ExtF80 Bits(std::uint16_t signExponent, std::uint64_t significand) { return {significand, signExponent}; }

// Copies bytes instead of computing, so that signalling NaNs and denormals arrive unchanged. The
// x87 format keeps the significand in bytes 0 to 7 and the sign with the exponent in bytes 8 and
// 9.
long double ToHardware(ExtF80 x) {
  long double hardware = 0;
  std::memcpy(&hardware, &x.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&hardware) + 8, &x.signExponent, 2);
  return hardware;
}

// Takes only the ten bytes that carry the value; the rest of a long double is padding and must not
// enter the comparison.
ExtF80 FromHardware(long double hardware) {
  ExtF80 x;
  std::memcpy(&x.significand, &hardware, 8);
  std::memcpy(&x.signExponent, reinterpret_cast<const char*>(&hardware) + 8, 2);
  return x;
}

// Widens on the hardware, so the table's operands do not depend on f64_to_extF80, which is itself
// under test. Each double fits the extended format exactly.
ExtF80 FromDouble(double d) { return FromHardware(static_cast<long double>(d)); }

// Sign and exponent, then significand: 1.0 prints as 3FFF:8000000000000000. As every bit shows,
// comparing texts tells -0 from +0 and one NaN payload from another, which comparing values would
// not.
std::string Text(ExtF80 x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.signExponent, x.significand);
  return text;
}

// One operation's result as text, so that a difference prints both sides.
std::string Software(Operation operation, ExtF80 a, ExtF80 b) {
  switch (operation) {
    case Operation::Add: return Text(extF80_add(a, b));
    case Operation::Subtract: return Text(extF80_sub(a, b));
    case Operation::Multiply: return Text(extF80_mul(a, b));
    case Operation::Divide: return Text(extF80_div(a, b));
    case Operation::Equal: return extF80_eq(a, b) ? "true" : "false";
    case Operation::Less: return extF80_lt(a, b) ? "true" : "false";
    case Operation::LessOrEqual: return extF80_le(a, b) ? "true" : "false";
    case Operation::ToDouble: return std::to_string(std::bit_cast<std::uint64_t>(extF80_to_f64(a)));
    // For the two conversions into the extended type, the significand field of a is only a carrier
    // for the raw bits of the double or the integer, and b is ignored.
    case Operation::FromDouble: return Text(f64_to_extF80(std::bit_cast<double>(a.significand)));
    case Operation::FromInt: return Text(i32_to_extF80(static_cast<std::int32_t>(a.significand)));
  }
  return "";
}

// The x87 under the engine's control word: 64-bit precision, round to nearest, all masked.
std::string Hardware(Operation operation, ExtF80 a, ExtF80 b) {
  // Volatile makes the compiler do the arithmetic at run time, under the loaded control word,
  // instead of folding it or moving it.
  volatile long double x = ToHardware(a), y = ToHardware(b);
  switch (operation) {
    case Operation::Add: return Text(FromHardware(x + y));
    case Operation::Subtract: return Text(FromHardware(x - y));
    case Operation::Multiply: return Text(FromHardware(x * y));
    case Operation::Divide: return Text(FromHardware(x / y));
    case Operation::Equal: return x == y ? "true" : "false";
    case Operation::Less: return x < y ? "true" : "false";
    case Operation::LessOrEqual: return x <= y ? "true" : "false";
    // This is a second rounding, from the 64-bit significand to the double's 53 bits. The bits are
    // compared as an integer, so that NaNs and signed zeros count too.
    case Operation::ToDouble: return std::to_string(std::bit_cast<std::uint64_t>(static_cast<double>(x)));
    case Operation::FromDouble: {
      volatile double d = std::bit_cast<double>(a.significand);
      return Text(FromHardware(d));
    }
    case Operation::FromInt: {
      volatile std::int32_t n = static_cast<std::int32_t>(a.significand);
      return Text(FromHardware(n));
    }
  }
  return "";
}

// Holds the x87 in the engine's state during a test and counts the differences. GoogleTest builds
// a new fixture for each test, so the count starts at zero each time.
class ExtF80Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The caller's word is saved before the new one is loaded; TearDown puts it back so that later
    // tests in the same process do not inherit this one.
    __asm__ volatile("fnstcw %0" : "=m"(m_callerControl));
    std::uint16_t engineControl = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(engineControl));
  }
  void TearDown() override { __asm__ volatile("fldcw %0" : : "m"(m_callerControl)); }

  // Whether the two agree; the first few differences are reported.
  bool Agree(Operation operation, ExtF80 a, ExtF80 b, const char* id = "random") {
    std::string software = Software(operation, a, b), hardware = Hardware(operation, a, b);
    if (software == hardware) return true;
    // Each difference counts, but only the first ten are printed, so that one broken operation
    // does not flood the log.
    if (++m_differences <= 10) {
      ADD_FAILURE() << id << ": " << kOperationNames[static_cast<int>(operation)] << " " << Text(a) << " "
                    << Text(b) << ": software " << software << ", x87 " << hardware;
    }
    return false;
  }

  std::uint16_t m_callerControl = 0;
  int m_differences = 0;
};

// The operations that use both operands. The conversions take one and are called separately.
constexpr Operation kBinary[] = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide,
                                 Operation::Equal, Operation::Less, Operation::LessOrEqual};

TEST_F(ExtF80Test, EdgeCasesGiveTheBitsOfTheX87) {
  const ExtF80 one = FromDouble(1.0);
  const ExtF80 largest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
  const ExtF80 smallestNormal = Bits(0x0001, 0x8000000000000000);
  const ExtF80 largestDenormal = Bits(0x0000, 0x7FFFFFFFFFFFFFFF);
  const ExtF80 smallestDenormal = Bits(0x0000, 0x0000000000000001);
  const ExtF80 infinity = Bits(0x7FFF, 0x8000000000000000);
  // Bit 62 of the significand tells a quiet NaN from a signalling one. The payloads 1234 and 5678
  // show which operand a result came from, and negativeNaN differs from quietNaN in the sign
  // alone.
  const ExtF80 quietNaN = Bits(0x7FFF, 0xC000000000001234);
  const ExtF80 signalingNaN = Bits(0x7FFF, 0x8000000000005678);
  const ExtF80 negativeNaN = Bits(0xFFFF, 0xC000000000001234);
  const ExtF80 zero = Bits(0x0000, 0), negativeZero = Bits(0x8000, 0);
  // One unit of the last of 64 bits beside 1, and half and a quarter of it: ties and near-ties.
  const ExtF80 ulp = Bits(0x3FFF - 63, 0x8000000000000000);
  // This is 2^-64. Added to 1 it lies midway between 1 and 1 + 2^-63, and the tie goes to the even
  // significand, giving 1. Added to oneAndUlp, whose last bit is odd, it rounds up to a
  // significand ending in 2.
  const ExtF80 halfUlp = Bits(0x3FFF - 64, 0x8000000000000000);
  const ExtF80 halfUlpAndMore = Bits(0x3FFF - 64, 0x8000000000000001);
  const ExtF80 oneAndUlp = Bits(0x3FFF, 0x8000000000000001);
  // Adding halfUlp to this is a tie that rounds up and carries out of all 64 bits: the result is
  // 2, with exponent 0x4000 and significand 0x8000000000000000.
  const ExtF80 allOnes = Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF);
  const ExtF80 pi = FromDouble(kEnginePi), reciprocalPi = FromDouble(kReciprocalEnginePi);
  const ExtF80 largestDouble = FromDouble(DBL_MAX), smallestDouble = FromDouble(DBL_TRUE_MIN);
  struct Row {
    const char* id;
    ExtF80 a, b;
  } rows[] = {
      {"tie-even-down", one, halfUlp},
      {"tie-even-up", oneAndUlp, halfUlp},
      {"above-tie", one, halfUlpAndMore},
      {"carry-out", allOnes, halfUlp},
      {"carry-out-ulp", allOnes, ulp},
      {"cancel", oneAndUlp, one},
      {"cancel-denormal", Bits(0x0001, 0x8000000000000001), smallestNormal},
      {"largest", largest, largest},
      {"largest-one", largest, one},
      {"largest-half-ulp", largest, Bits(0x7FFE - 64, 0x8000000000000000)},
      {"smallest-normal", smallestNormal, one},
      {"smallest-normal-half", smallestNormal, FromDouble(0.5)},
      {"smallest-normal-ulp", smallestNormal, ulp},
      {"denormal-rounds-to-normal", smallestNormal, Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
      {"largest-denormal", largestDenormal, smallestDenormal},
      {"largest-denormal-two", largestDenormal, FromDouble(2.0)},
      {"smallest-denormal", smallestDenormal, FromDouble(0.5)},
      {"smallest-denormal-3/4", smallestDenormal, FromDouble(0.75)},
      {"denormal-pair", smallestDenormal, largestDenormal},
      {"double-overflow", largestDouble, FromDouble(2.0)},
      {"double-underflow", smallestDouble, FromDouble(0.5)},
      {"double-underflow-3/4", smallestDouble, FromDouble(0.75)},
      {"double-max-tie", FromDouble(DBL_MAX), FromDouble(0x1p970)},
      {"double-huge-product", FromDouble(1e200), FromDouble(1e200)},
      {"double-tiny-product", FromDouble(1e-200), FromDouble(1e-200)},
      {"double-tiny-quotient", FromDouble(1e-300), FromDouble(1e300)},
      {"zero-infinity", zero, infinity},
      {"infinity-infinity", infinity, infinity},
      {"infinity-minus", infinity, Bits(0xFFFF, 0x8000000000000000)},
      {"zero-zero", zero, zero},
      {"signed-zeros", negativeZero, zero},
      {"negative-zeros", negativeZero, negativeZero},
      {"zero-denormal", negativeZero, smallestDenormal},
      {"quiet-nan", quietNaN, one},
      {"nan-second", one, quietNaN},
      {"signaling-nan", signalingNaN, one},
      {"two-nans", quietNaN, signalingNaN},
      {"two-nans-reversed", signalingNaN, quietNaN},
      {"nans-of-both-signs", negativeNaN, quietNaN},
      {"nans-of-both-signs-reversed", quietNaN, negativeNaN},
      {"nan-infinity", infinity, negativeNaN},
      {"pi", pi, reciprocalPi},
      {"pi-180", pi, FromDouble(180.0)},
      {"reciprocal-pi-200", reciprocalPi, FromDouble(200.0)},
      {"one-third", one, FromDouble(3.0)},
      {"tenth", FromDouble(1.0), FromDouble(0.1)},
  };
  // Both orders are run because subtraction, division and the orderings are not symmetric, and the
  // order may matter when two NaNs meet.
  for (const Row& row : rows) {
    for (Operation operation : kBinary) {
      Agree(operation, row.a, row.b, row.id);
      Agree(operation, row.b, row.a, row.id);
    }
    Agree(Operation::ToDouble, row.a, row.a, row.id);
    Agree(Operation::ToDouble, row.b, row.b, row.id);
  }
  // The second rounding, to double: ties at 53 bits, the largest double's rounding to infinity,
  // the denormal doubles and the values below the smallest.
  const ExtF80 toDouble[] = {
      Bits(0x3FFF, 0x8000000000000400), Bits(0x3FFF, 0x8000000000000C00), Bits(0x3FFF, 0x8000000000000401),
      Bits(0x3FFF, 0xFFFFFFFFFFFFFC00), Bits(0x43FE, 0xFFFFFFFFFFFFF800), Bits(0x43FE, 0xFFFFFFFFFFFFFC00),
      Bits(0x43FE, 0xFFFFFFFFFFFFFBFF), Bits(0x3C00, 0x8000000000000000), Bits(0x3BFF, 0xFFFFFFFFFFFFFFFF),
      Bits(0x3BCD, 0x8000000000000000), Bits(0x3BCC, 0x8000000000000000), Bits(0x3BCC, 0x8000000000000001),
      Bits(0x3BCB, 0xFFFFFFFFFFFFFFFF), Bits(0x3BCD, 0xC000000000000000), Bits(0x3BFF, 0x8000000000000800),
      largest, smallestNormal, smallestDenormal, signalingNaN, negativeNaN, negativeZero,
  };
  // Eleven low bits are dropped for a normal double. With 0x400 below an even last bit the tie
  // goes down; 0xC00 has an odd last bit and goes up. At exponent 0x43FE, a significand ending in
  // FC00 ties up to infinity, while FBFF stays the largest double. Exponent 0x3BCC with only the
  // top bit is half the smallest denormal and gives zero; one more bit gives the smallest
  // denormal.
  for (ExtF80 x : toDouble) Agree(Operation::ToDouble, x, x, "to-double");
  const double fromDouble[] = {0.0, -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, 0x1p-1023, DBL_MAX,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::signaling_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                               kEnginePi, 0.1};
  // The double travels as an integer in the significand field, so a signalling NaN reaches both
  // conversions still signalling.
  for (double d : fromDouble) Agree(Operation::FromDouble, Bits(0, std::bit_cast<std::uint64_t>(d)), {}, "from-double");
  // Includes both ends of the 32-bit range; the magnitude of the lowest does not fit a signed
  // 32-bit integer.
  const std::int64_t fromInt[] = {0, 1, -1, 10, -10, 180, 2147483647, -2147483648LL};
  for (std::int64_t n : fromInt) {
    Agree(Operation::FromInt, Bits(0, static_cast<std::uint64_t>(static_cast<std::int32_t>(n))), {}, "from-int");
  }
}

// Operands as TestFloat draws them: exponents near the places where something happens, and
// significands of long runs of ones and zeros, so that carries and ties are common.
class Operands {
 public:
  // Equal seeds give equal sequences, so a failure can be repeated. One draw added or removed
  // anywhere in the class shifts all operands after it.
  explicit Operands(std::uint64_t seed) : m_random(seed) {}

  ExtF80 Next() {
    std::uint64_t choice = m_random() % 16;
    std::uint16_t sign = (m_random() & 1) != 0 ? 0x8000 : 0;
    std::int32_t exponent;
    if (choice < 4) {
      // A spread of 70 exceeds the 64 bits of the significand, so two such operands may overlap
      // fully, partly or not at all.
      exponent = 0x3FFF + Spread(70);
    } else if (choice < 6) {
      exponent = 0x3FFF - 1022 + Spread(70);  // the double's smallest normal
    } else if (choice < 8) {
      exponent = 0x3FFF + 1023 + Spread(70);  // the double's largest
    } else if (choice < 9) {
      // Exponents 0 to 69: zeros, denormals and the normals just above them.
      exponent = static_cast<std::int32_t>(m_random() % 70);
    } else if (choice < 10) {
      exponent = 0x7FFE - static_cast<std::int32_t>(m_random() % 70);
    } else if (choice < 11) {
      exponent = (m_random() % 4) == 0 ? 0x7FFF : 0;
    } else {
      // The remainder stops at 0x7FFE, so this branch draws no infinity or NaN.
      exponent = static_cast<std::int32_t>(m_random() % 0x7FFF);
    }
    exponent = std::clamp(exponent, 0, 0x7FFF);
    std::uint64_t significand = Significand();
    if (exponent == 0x7FFF) {
      // An infinity, or a NaN quiet or signalling.
      significand = (m_random() % 3) == 0 ? 0 : significand;
      // The top bit is set for infinities and NaNs alike. Half the time bit 62 is cleared, which
      // makes a NaN signalling.
      significand = (significand | 0x8000000000000000) & ((m_random() & 1) != 0 ? ~0ull : ~0x4000000000000000ull);
      // A cleared payload means infinity; half of those become a signalling NaN with payload 1.
      if (significand == 0x8000000000000000 && (m_random() & 1) != 0) significand |= 1;
    } else if (exponent == 0) {
      // With exponent zero the top bit must be clear for an ordinary denormal or zero.
      significand &= 0x7FFFFFFFFFFFFFFF;
    } else {
      // A normal number has its top bit explicitly set; without it the x87 treats the operand as
      // invalid.
      significand |= 0x8000000000000000;
    }
    return Bits(static_cast<std::uint16_t>(sign | exponent), significand);
  }

  // A second operand near the first: the same or a close exponent, and often a significand one
  // run away, so that differences cancel and sums carry.
  ExtF80 Near(ExtF80 a) {
    if ((m_random() % 3) == 0) return Next();
    ExtF80 b = Next();
    std::int32_t exponent = (a.signExponent & 0x7FFF) + Spread(66);
    // Outside the normal exponents the unrelated b is returned as drawn.
    if (exponent < 1 || exponent > 0x7FFE) return b;
    b.signExponent = static_cast<std::uint16_t>((b.signExponent & 0x8000) | exponent);
    // The shift leaves the high bits of a in place: with a shift of 60 at most the last four bits
    // differ, so at equal exponents and signs a subtraction cancels nearly everything.
    if ((m_random() & 1) != 0) b.significand = a.significand ^ (Significand() >> (m_random() % 64));
    b.significand |= 0x8000000000000000;
    return b;
  }

  // Reshapes an extended operand into a double: the exponent is rebiased from 0x3FFF to 1023, and
  // the significand loses its top bit and its low 11 bits without rounding. Extended 1.0 becomes
  // 0x3FF0000000000000. Exponents out of range are clamped to 0 or 0x7FF and so give zeros,
  // denormals, infinities or NaNs.
  double NextDouble() {
    ExtF80 x = Next();
    std::int32_t exponent = (x.signExponent & 0x7FFF) - 0x3FFF + 1023;
    std::uint64_t bits = (static_cast<std::uint64_t>(x.signExponent & 0x8000) << 48) |
                         (static_cast<std::uint64_t>(std::clamp(exponent, 0, 0x7FF)) << 52) |
                         ((x.significand >> 11) & 0x000FFFFFFFFFFFFF);
    return std::bit_cast<double>(bits);
  }

  // Keeps the low 32 bits after a random shift, so sizes vary widely. From a shift of 33 on, the
  // result cannot be negative.
  std::int32_t NextInt() { return static_cast<std::int32_t>(Significand() >> (m_random() % 64)); }

 private:
  // Both ends are included: for 70, a remainder of 0 to 140 becomes -70 to 70. The cast to signed
  // has to come before the subtraction.
  std::int32_t Spread(int range) { return static_cast<std::int32_t>(m_random() % (2 * range + 1)) - range; }

  std::uint64_t Significand() {
    switch (m_random() % 4) {
      case 0: return m_random();
      case 1: {
        // Runs of ones and zeros.
        std::uint64_t bits = 0;
        int position = 0;
        bool ones = (m_random() & 1) != 0;
        while (position < 64) {
          int run = 1 + static_cast<int>(m_random() % 24);
          // Bits enter from the right, so the first run ends up at the top; the last run is cut
          // off at 64 bits.
          for (int i = 0; i < run && position < 64; ++i, ++position) bits = (bits << 1) | (ones ? 1 : 0);
          ones = !ones;
        }
        return bits;
      }
      // A random number of trailing zeros; the default case inverts the same shape to get trailing
      // ones.
      case 2: return m_random() << (m_random() % 64);
      default: return ~(m_random() << (m_random() % 64));
    }
  }

  std::mt19937_64 m_random;
};

// The number of rounds. Each round runs the binary operations on two pairs, so the default of
// 50000 gives 100000 comparisons for each of them.
std::uint64_t PairsPerOperation() {
  const char* pairs = std::getenv("RECKONER_DIFFERENTIAL_PAIRS");
  return pairs != nullptr ? std::strtoull(pairs, nullptr, 10) : 50000;
}

TEST_F(ExtF80Test, RandomOperandsGiveTheBitsOfTheX87) {
  Operands operands(24);
  std::uint64_t pairs = PairsPerOperation();
  // Ends early once ten differences are found, the number Agree prints.
  for (std::uint64_t i = 0; i < pairs && m_differences < 10; ++i) {
    ExtF80 a = operands.Next();
    ExtF80 b = operands.Near(a);
    for (Operation operation : kBinary) Agree(operation, a, b);
    Agree(Operation::ToDouble, a, a);
    // The engine's own case: doubles in, one operation, rounded to double.
    ExtF80 x = f64_to_extF80(operands.NextDouble()), y = f64_to_extF80(operands.NextDouble());
    for (Operation operation : kBinary) Agree(operation, x, y);
    // Feeds results already rounded to 64 bits into the rounding to double, so that double
    // rounding is covered. The empty last operand is unused.
    Agree(Operation::ToDouble, extF80_mul(x, y), {});
    Agree(Operation::ToDouble, extF80_div(x, y), {});
    Agree(Operation::ToDouble, extF80_add(x, y), {});
    Agree(Operation::FromDouble, Bits(0, std::bit_cast<std::uint64_t>(operands.NextDouble())), {});
    Agree(Operation::FromInt, Bits(0, static_cast<std::uint32_t>(operands.NextInt())), {});
  }
  // Agree has already failed the test at each printed difference; this adds the total.
  EXPECT_EQ(m_differences, 0);
}

}  // namespace

#endif
