// The correctly rounded sin, atan, exp and log: their special values, then every row of a table
// that tests/engine/rounded_functions.py writes with mpmath (hard cases near midpoints, edges and
// arguments across every magnitude), bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/RoundedFunctions.h"
#include "engine/WideFixed.h"

namespace {

using Function = double (*)(double);

// Ties the name used in the special cases and in the table file to the function the engine calls
// and to the kind RoundedFromPass expects. The three must belong to the same function, or passes 1
// and 2 would be checked against another function's rows.
struct Named {
  const char* name;
  Function function;
  RoundedFunction kind;
};

constexpr Named kFunctions[] = {{"sin", RoundedSin, RoundedFunction::Sin},
                                {"atan", RoundedAtan, RoundedFunction::Atan},
                                {"exp", RoundedExp, RoundedFunction::Exp},
                                {"log", RoundedLog, RoundedFunction::Log}};

// Searches by exact, case-sensitive name and returns a pointer into the static array, so TableRows
// can keep it for as long as it likes. An unknown name gives null. SpecialValues uses the result
// directly, so each function named in kSpecialCases needs an entry in kFunctions.
const Named* ByName(const std::string& name) {
  for (const Named& named : kFunctions) {
    if (name == named.name) return &named;
  }
  return nullptr;
}

bool SameDouble(double a, double b) {
  // Comparing the bits keeps 0.0 and -0.0 apart, which == would call equal. Two NaNs match
  // whatever their sign and payload, since the bits of a NaN result are not part of what is
  // checked.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SpecialCase {
  const char* id;
  const char* function;
  double argument;
  double expected;
};

// The exact cases, signed zeros, infinities and NaN as the C library gives them.
constexpr SpecialCase kSpecialCases[] = {
    {"sin-zero", "sin", 0.0, 0.0},
    {"sin-negative-zero", "sin", -0.0, -0.0},
    {"sin-subnormal", "sin", -5e-324, -5e-324},
    {"sin-infinity", "sin", kInfinity, kNaN},
    {"sin-nan", "sin", kNaN, kNaN},
    {"atan-negative-zero", "atan", -0.0, -0.0},
    {"atan-infinity", "atan", kInfinity, 1.5707963267948966},
    {"atan-negative-infinity", "atan", -kInfinity, -1.5707963267948966},
    {"atan-one", "atan", 1.0, 0.7853981633974483},
    {"exp-zero", "exp", 0.0, 1.0},
    {"exp-negative-zero", "exp", -0.0, 1.0},
    {"exp-infinity", "exp", kInfinity, kInfinity},
    {"exp-negative-infinity", "exp", -kInfinity, 0.0},
    {"exp-overflow", "exp", 709.7827128933841, kInfinity},
    {"exp-largest", "exp", 709.782712893384, 1.7976931348622732e308},
    {"exp-smallest-subnormal", "exp", -745.1332191019411, 5e-324},
    {"exp-underflow", "exp", -745.1332191019412, 0.0},
    {"log-one", "log", 1.0, 0.0},
    {"log-zero", "log", 0.0, -kInfinity},
    {"log-negative-zero", "log", -0.0, -kInfinity},
    {"log-negative", "log", -1.0, kNaN},
    {"log-infinity", "log", kInfinity, kInfinity},
    {"log-smallest-subnormal", "log", 5e-324, -744.4400719213812},
};

TEST(RoundedFunctionsTest, SpecialValues) {
  for (const SpecialCase& row : kSpecialCases) {
    double result = ByName(row.function)->function(row.argument);
    EXPECT_TRUE(SameDouble(result, row.expected)) << row.id << ": " << result << " instead of " << row.expected;
  }
}

// One line of the table, already decoded. The function pointer is null when the line names a
// function that kFunctions does not have, and the test asserts on that before calling it.
struct TableRow {
  const Named* function;
  double argument;
  double expected;
};

// Returns an empty vector when the file cannot be opened. The caller asserts that there are rows,
// so a missing table fails the test instead of passing with nothing checked.
std::vector<TableRow> TableRows() {
  std::vector<TableRow> rows;
  std::FILE* file = std::fopen(RECKONER_TEST_DATA "/rounded_functions.txt", "r");
  if (file == nullptr) return rows;
  char line[128];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    // Seven characters and the terminator, matching the %7s below. Widening one without the other
    // would overflow the buffer or cut names.
    char name[8];
    std::uint64_t argument = 0, expected = 0;
    // Comment lines and lines without all three fields are skipped. The numbers are the bit
    // patterns of the doubles in hexadecimal, so no decimal conversion can blur them:
    // 3ff0000000000000 is read as exactly 1.0.
    if (line[0] == '#' || std::sscanf(line, "%7s %" SCNx64 " %" SCNx64, name, &argument, &expected) != 3) continue;
    rows.push_back({ByName(name), std::bit_cast<double>(argument), std::bit_cast<double>(expected)});
  }
  std::fclose(file);
  return rows;
}

// Every row through the functions as the engine calls them, and through the passes at 256 and at
// 512 bits alone, which the rows seldom reach otherwise.
TEST(RoundedFunctionsTest, EveryRowOfTheTable) {
  std::vector<TableRow> rows = TableRows();
  ASSERT_FALSE(rows.empty()) << RECKONER_TEST_DATA "/rounded_functions.txt";
  for (int pass = 0; pass <= 2; ++pass) {
    int wrong = 0;
    for (const TableRow& row : rows) {
      // Ends the test at a name that ByName did not find, before the null pointer is used below.
      ASSERT_NE(row.function, nullptr);
      double result = pass == 0 ? row.function->function(row.argument)
                                : RoundedFromPass(row.function->kind, pass, row.argument);
      // The count goes up for every mismatch, but only the first ten of a pass are printed. With
      // 25 wrong rows the log shows ten of them, and the check after the loop reports 25.
      if (!SameDouble(result, row.expected) && ++wrong <= 10) {
        ADD_FAILURE() << "pass " << pass << ": " << row.function->name << "(" << std::hexfloat << row.argument
                      << ") = " << result << " instead of " << row.expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "pass " << pass << ", of " << rows.size() << " rows";
  }
}

// The product of limbs from 32-bit halves, used where the compiler has no 128-bit integer, against
// the compiler's, on the extremes and on random limbs.
TEST(RoundedFunctionsTest, LimbProductFromHalves) {
  std::mt19937_64 random(24);
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  // Operands of all ones and of full or empty halves push the carries between partial products to
  // their limits. For example kAll * kAll is 2^128 - 2^65 + 1, so the high limb must be kAll - 1
  // and the low limb 1.
  std::uint64_t edges[] = {0, 1, kAll, kAll - 1, std::uint64_t{1} << 63, 0xFFFFFFFF, std::uint64_t{0xFFFFFFFF} << 32};
  auto check = [](std::uint64_t a, std::uint64_t b) {
    std::uint64_t high = 0, low = 0, expectedHigh = 0, expectedLow = 0;
    MultiplyLimbsByHalves(a, b, &high, &low);
#ifdef __SIZEOF_INT128__
    __extension__ using Wide = unsigned __int128;
    Wide product = static_cast<Wide>(a) * b;
    expectedHigh = static_cast<std::uint64_t>(product >> 64);
    expectedLow = static_cast<std::uint64_t>(product);
#else
    MultiplyLimbs(a, b, &expectedHigh, &expectedLow);
#endif
    EXPECT_EQ(high, expectedHigh) << std::hex << a << " * " << b;
    EXPECT_EQ(low, expectedLow) << std::hex << a << " * " << b;
  };
  for (std::uint64_t a : edges) {
    for (std::uint64_t b : edges) check(a, b);
  }
  // The shift runs through 0 to 63, so the second factor ranges from a full limb down to a single
  // bit, and products with an empty high limb are covered too.
  for (int i = 0; i < 100000; ++i) check(random(), random() >> (i % 64));
}

}  // namespace
