/*
 * Turns a double into text in the format the output mode selects. The integer modes round the
 * value and write its 32-bit pattern behind '$' or '#'; the others take their text from the number
 * text routines, and the scientific form is then shortened.
 */
#include "engine/FormatResult.h"

#include <cmath>
#include <cstring>

#include "engine/EngineState.h"
#include "engine/NumberText.h"
#include "engine/NumericFunctions.h"

namespace {

// The fraction's trailing zeros go before the exponent, and the point when no digit remains.
void ShortenScientific(char* text) {
  char* e = std::strrchr(text, 'e');
  // In 1.500e3 this stops after the 5, giving 1.5e3; 2.000e3 also loses its point and becomes 2e3.
  char* keep = e;
  while (keep > text && keep[-1] == '0') --keep;
  if (keep > text && keep[-1] == '.') --keep;
  // Source and target can overlap, hence memmove; the extra byte carries the terminator.
  std::memmove(keep, e, std::strlen(e) + 1);
}

}  // namespace

void FormatResult(char* text, double value, std::int16_t outputMode) {
  auto mode = static_cast<OutputMode>(outputMode);
  if (mode == OutputMode::Hexadecimal || mode == OutputMode::Binary) {
    // 2147483647.5 would round up to 2147483648, which int32_t cannot hold.
    if (value <= -2147483647.5 || value >= 2147483647.5) {
      ErrorCode = CalcError::TooLargeForIntegerOutput;
      text[0] = '\0';
      return;
    }
    // Halves go up: 2.5 gives 3, -2.5 gives -2.
    auto n = static_cast<std::int32_t>(std::floor(static_cast<double>(static_cast<Extended>(value) + 0.5)));
    if (mode == OutputMode::Hexadecimal) {
      FormatHex(text, n);
    } else {
      FormatBinary(text, n);
    }
    return;
  }
  char number[kNumberTextSize];
  if (mode == OutputMode::Scientific) {
    ScientificNumberText(number, value);
    ShortenScientific(number);
  } else {
    GeneralNumberText(number, value);
  }
  std::memcpy(text, number, std::strlen(number) + 1);
}

void FormatHex(char* text, std::int32_t n) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Negative numbers appear in two's complement: -1 gives $FFFFFFFF, which fills all eight digits.
  auto bits = static_cast<std::uint32_t>(n);
  char digits[8];
  int count = 0;
  // Digits come out lowest first and are written back in reverse; testing last gives 0 its "$0".
  do {
    digits[count++] = kDigits[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  *text++ = '$';
  while (count > 0) *text++ = digits[--count];
  *text = '\0';
}

void FormatBinary(char* text, std::int32_t n) {
  auto bits = static_cast<std::uint32_t>(n);
  // Starting at the top bit lets the scan drop leading zeros: 5 gives #101.
  std::uint32_t mask = 0x80000000u;
  while (mask != 0 && (bits & mask) == 0) mask >>= 1;
  *text++ = '#';
  // Runs at least once, so 0 gives "#0".
  do {
    *text++ = (bits & mask) != 0 ? '1' : '0';
    mask >>= 1;
  } while (mask != 0);
  *text = '\0';
}
