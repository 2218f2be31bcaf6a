#include "engine/NumberText.h"

#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxDigits = 17;

// A finite value as sign, significant digits and the decimal exponent of the first digit.
struct DecimalDigits {
  bool negative = false;
  char digits[kMaxDigits + 1] = {};
  int count = 0;
  int exponent = 0;
};

// The digits of a to_chars scientific text: "-d.ddde+XX".
DecimalDigits ParseScientific(const char* text, const char* end) {
  DecimalDigits result;
  const char* c = text;
  if (*c == '-') {
    result.negative = true;
    ++c;
  }
  for (; c < end && *c != 'e'; ++c) {
    if (*c != '.' && result.count < kMaxDigits) result.digits[result.count++] = *c;
  }
  if (c < end) std::from_chars(c + (c[1] == '+' ? 2 : 1), end, result.exponent);
  return result;
}

// The shortest digits that read back as `value`.
DecimalDigits ShortestDigits(double value) {
  char text[40];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  return ParseScientific(text, end);
}

// The digits of `value` to `count` significant digits, correctly rounded.
DecimalDigits CorrectlyRoundedDigits(double value, int count) {
  char text[40];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1).ptr;
  return ParseScientific(text, end);
}

// Whether digits x 10^(exponent - count + 1) is exactly the double `magnitude`.
bool IsExactly(const DecimalDigits& decimal, double magnitude) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < decimal.count; ++i) mantissa = mantissa * 10 + static_cast<std::uint64_t>(decimal.digits[i] - '0');
  int scale = decimal.exponent - decimal.count + 1;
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

// Keeps the first `count` digits, one unit up when `roundUp`, carrying into a new leading digit.
void Truncate(DecimalDigits& decimal, int count, bool roundUp) {
  decimal.count = count;
  if (!roundUp) return;
  int i = count - 1;
  while (i >= 0 && decimal.digits[i] == '9') decimal.digits[i--] = '0';
  if (i >= 0) {
    ++decimal.digits[i];
  } else {
    std::memmove(decimal.digits + 1, decimal.digits, static_cast<std::size_t>(count - 1));
    decimal.digits[0] = '1';
    ++decimal.exponent;
  }
}

// Rounding with an exact half away from zero, for a value whose next digits lie close to a half.
DecimalDigits RoundedNearHalf(double value, int count) {
  DecimalDigits longer = CorrectlyRoundedDigits(value, count + 1);
  if (longer.digits[count] == '5' && IsExactly(longer, std::fabs(value))) {
    Truncate(longer, count, true);
    return longer;
  }
  return CorrectlyRoundedDigits(value, count);
}

// The digits of `value` to `count` significant digits, an exact half rounded away from zero.
DecimalDigits RoundedDigits(double value, int count) {
  // A denormal holds too few bits for its shortest digits to stand for its exact value.
  if (value != 0.0 && std::fabs(value) < DBL_MIN) return RoundedNearHalf(value, count);
  DecimalDigits shortest = ShortestDigits(value);
  if (shortest.count <= count) {
    while (shortest.count < count) shortest.digits[shortest.count++] = '0';
    return shortest;
  }
  // The shortest digits differ from the exact value by less than 2e-4 of a unit of the first
  // dropped digit, so they decide the rounding unless the dropped digits read 499 or 500.
  char dropped[3] = {'0', '0', '0'};
  for (int i = 0; i < 3 && count + i < shortest.count; ++i) dropped[i] = shortest.digits[count + i];
  bool nearHalf = std::memcmp(dropped, "499", 3) == 0 || std::memcmp(dropped, "500", 3) == 0;
  if (nearHalf) return RoundedNearHalf(value, count);
  Truncate(shortest, count, dropped[0] >= '5');
  return shortest;
}

class TextWriter {
 public:
  explicit TextWriter(char (&text)[kNumberTextSize]) : m_text(text) {}
  ~TextWriter() { m_text[m_length] = '\0'; }

  void Put(char c) { m_text[m_length++] = c; }
  void Put(const char* characters, int count) {
    std::memcpy(m_text + m_length, characters, static_cast<std::size_t>(count));
    m_length += count;
  }
  void Exponent(int exponent) {
    Put('e');
    Put(exponent < 0 ? '-' : '+');
    int magnitude = std::abs(exponent);
    Put(static_cast<char>('0' + magnitude / 100));
    Put(static_cast<char>('0' + magnitude / 10 % 10));
    Put(static_cast<char>('0' + magnitude % 10));
  }
  // The fraction's trailing zeros go, and the point when no fraction digit remains.
  void TrimFraction() {
    while (m_text[m_length - 1] == '0') --m_length;
    if (m_text[m_length - 1] == '.') --m_length;
  }

 private:
  char (&m_text)[kNumberTextSize];
  int m_length = 0;
};

}  // namespace

void GeneralNumberText(char (&text)[kNumberTextSize], double value) {
  constexpr int kPrecision = 10;
  DecimalDigits rounded = RoundedDigits(value, kPrecision);
  TextWriter writer(text);
  if (rounded.negative) writer.Put('-');
  int x = rounded.exponent;
  if (x >= -4 && x < kPrecision) {
    if (x >= 0) {
      writer.Put(rounded.digits, x + 1);
      writer.Put('.');
      writer.Put(rounded.digits + x + 1, kPrecision - x - 1);
    } else {
      writer.Put('0');
      writer.Put('.');
      for (int i = 0; i < -x - 1; ++i) writer.Put('0');
      writer.Put(rounded.digits, kPrecision);
    }
    writer.TrimFraction();
    return;
  }
  writer.Put(rounded.digits[0]);
  writer.Put('.');
  writer.Put(rounded.digits + 1, kPrecision - 1);
  writer.TrimFraction();
  writer.Exponent(x);
}

void ScientificNumberText(char (&text)[kNumberTextSize], double value) {
  constexpr int kDigits = 11;
  DecimalDigits rounded = RoundedDigits(value, kDigits);
  TextWriter writer(text);
  if (rounded.negative) writer.Put('-');
  writer.Put(rounded.digits[0]);
  writer.Put('.');
  writer.Put(rounded.digits + 1, kDigits - 1);
  writer.Exponent(rounded.exponent);
}
