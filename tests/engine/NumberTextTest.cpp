// The number texts against a plain reference: the exact decimal expansion of the double, cut
// by hand with an exact half rounded away from zero.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/NumberText.h"

namespace {

// `count` significant digits of `value` and the exponent of the first, rounded half away from zero.
std::string ReferenceDigits(double value, int count, int& exponent) {
  char exact[1100];
  std::snprintf(exact, sizeof exact, "%.800e", std::fabs(value));  // every double's expansion ends before 800 digits
  std::string digits;
  const char* e = std::strchr(exact, 'e');
  for (const char* c = exact; c < e; ++c) {
    if (*c != '.') digits += *c;
  }
  exponent = std::atoi(e + 1);
  bool up = digits[static_cast<std::size_t>(count)] >= '5';
  digits.resize(static_cast<std::size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  return digits;
}

std::string ExponentText(int exponent) {
  char text[16];
  std::snprintf(text, sizeof text, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

std::string TrimFraction(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string ReferenceGeneral(double value) {
  if (value == 0.0) return std::signbit(value) ? "-0" : "0";
  int x;
  std::string digits = ReferenceDigits(value, 10, x);
  std::string sign = std::signbit(value) ? "-" : "";
  if (x >= -4 && x < 10) {
    std::string fixed = x >= 0 ? digits.substr(0, static_cast<std::size_t>(x) + 1) + "." + digits.substr(static_cast<std::size_t>(x) + 1)
                               : "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
    return sign + TrimFraction(fixed);
  }
  return sign + TrimFraction(digits.substr(0, 1) + "." + digits.substr(1)) + ExponentText(x);
}

std::string ReferenceScientific(double value) {
  if (value == 0.0) return std::string(std::signbit(value) ? "-" : "") + "0.0000000000e+000";
  int x;
  std::string digits = ReferenceDigits(value, 11, x);
  return (std::signbit(value) ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + ExponentText(x);
}

void ExpectLikeReference(double value) {
  char general[kNumberTextSize];
  char scientific[kNumberTextSize];
  GeneralNumberText(general, value);
  ScientificNumberText(scientific, value);
  ASSERT_EQ(general, ReferenceGeneral(value)) << "value " << std::hexfloat << value;
  ASSERT_EQ(scientific, ReferenceScientific(value)) << "value " << std::hexfloat << value;
}

TEST(NumberTextTest, RandomDoublesOfEveryMagnitude) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    double value;
    do {
      std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    ExpectLikeReference(value);
  }
}

// Values on and beside the halfway points between 10- and 11-digit decimals, where a cheap
// rounding would go wrong.
TEST(NumberTextTest, HalvesAndTheirNeighbours) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<long long> mantissa(1000000000LL, 99999999999LL);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld5e%d", mantissa(random), exponent(random));
    double half = std::strtod(text, nullptr);
    for (double value : {half, std::nextafter(half, 0.0), std::nextafter(half, INFINITY), -half}) {
      ExpectLikeReference(value);
    }
  }
  // Exact halves: integers and binary fractions with few digits.
  for (double value : {1234567890.5, 12345678905.0, 123456789.25, 99999999995.0, 0.5, 1099511627776.5, 5e-324,
                       DBL_MIN, DBL_MAX, 2.5e-310, 999999999950.0}) {
    ExpectLikeReference(value);
    ExpectLikeReference(-value);
  }
}

}  // namespace
