#include "engine/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// A finite value as sign, significant digits and the decimal exponent of the first digit.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The digits of `value` to `count` significant digits, correctly rounded (ties to even).
DecimalDigits CorrectlyRoundedDigits(double value, int count) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1).ptr;
  DecimalDigits result;
  const char* c = text;
  if (*c == '-') {
    result.negative = true;
    ++c;
  }
  for (; *c != 'e'; ++c) {
    if (*c != '.') result.digits += *c;
  }
  std::from_chars(c + (c[1] == '+' ? 2 : 1), end, result.exponent);
  return result;
}

// Whether digits x 10^(exponent - digits + 1) is exactly the double `magnitude`.
bool IsExactly(const std::string& digits, int exponent, double magnitude) {
  std::uint64_t mantissa = 0;
  for (char d : digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(d - '0');
  int scale = exponent - static_cast<int>(digits.size()) + 1;
  if (scale >= 0) {
    // mantissa x 5^scale x 2^scale: its odd part must fit in 53 bits.
    int twos = std::countr_zero(mantissa);
    std::uint64_t odd = mantissa >> twos;
    for (int i = 0; i < scale; ++i) {
      odd *= 5;
      if (odd >> 53) return false;
    }
    return std::ldexp(static_cast<double>(odd), scale + twos) == magnitude;
  }
  // mantissa / (5^-scale x 2^-scale): 5^-scale must divide the mantissa.
  for (int i = 0; i < -scale; ++i) {
    if (mantissa % 5 != 0) return false;
    mantissa /= 5;
  }
  return std::ldexp(static_cast<double>(mantissa), scale) == magnitude;
}

// The digits of `value` to `count` significant digits, an exact half rounded away from zero.
DecimalDigits RoundedDigits(double value, int count) {
  DecimalDigits rounded = CorrectlyRoundedDigits(value, count);
  if (value == 0.0) return rounded;
  DecimalDigits longer = CorrectlyRoundedDigits(value, count + 1);
  if (longer.digits.back() != '5' || !IsExactly(longer.digits, longer.exponent, std::fabs(value))) return rounded;

  // An exact half: one unit up from the truncated digits, carrying into a new leading digit.
  rounded.digits = longer.digits.substr(0, static_cast<std::size_t>(count));
  rounded.exponent = longer.exponent;
  int i = count - 1;
  while (i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9') rounded.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++rounded.digits[static_cast<std::size_t>(i)];
  } else {
    rounded.digits.insert(0, 1, '1');
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  return rounded;
}

void AppendExponent(std::string& text, int exponent) {
  text += 'e';
  text += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  text.append(digits.size() < 3 ? 3 - digits.size() : 0, '0');
  text += digits;
}

void RemoveTrailingFractionZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

}  // namespace

std::string GeneralNumberText(double value) {
  constexpr int kPrecision = 10;
  DecimalDigits rounded = RoundedDigits(value, kPrecision);
  std::string text = rounded.negative ? "-" : "";
  int x = rounded.exponent;
  if (x >= -4 && x < kPrecision) {
    if (x >= 0) {
      text.append(rounded.digits, 0, static_cast<std::size_t>(x) + 1);
      text += '.';
      text.append(rounded.digits, static_cast<std::size_t>(x) + 1);
    } else {
      text += "0.";
      text.append(static_cast<std::size_t>(-x - 1), '0');
      text += rounded.digits;
    }
    RemoveTrailingFractionZeros(text);
    return text;
  }
  text += rounded.digits[0];
  text += '.';
  text.append(rounded.digits, 1);
  RemoveTrailingFractionZeros(text);
  AppendExponent(text, x);
  return text;
}

std::string ScientificNumberText(double value) {
  constexpr int kFractionDigits = 10;
  DecimalDigits rounded = RoundedDigits(value, kFractionDigits + 1);
  std::string text = rounded.negative ? "-" : "";
  text += rounded.digits[0];
  text += '.';
  text.append(rounded.digits, 1);
  AppendExponent(text, rounded.exponent);
  return text;
}
