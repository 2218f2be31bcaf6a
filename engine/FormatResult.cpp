#include "engine/FormatResult.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/EngineState.h"
#include "engine/NumberText.h"
#include "engine/NumericFunctions.h"

namespace {

void CopyText(char* text, const std::string& source) { std::memcpy(text, source.c_str(), source.size() + 1); }

// The fraction's trailing zeros go, and the point with them when no fraction digit remains.
std::string ShortenScientific(std::string text) {
  std::size_t e = text.rfind('e');
  std::size_t keep = e;
  while (keep > 0 && text[keep - 1] == '0') --keep;
  if (keep > 0 && text[keep - 1] == '.') --keep;
  text.erase(keep, e - keep);
  return text;
}

}  // namespace

void FormatResult(char* text, double value, std::int16_t outputMode) {
  auto mode = static_cast<OutputMode>(outputMode);
  if (mode == OutputMode::Hexadecimal || mode == OutputMode::Binary) {
    if (value <= -2147483647.5 || value >= 2147483647.5) {
      ErrorCode = CalcError::TooLargeForIntegerOutput;
      text[0] = '\0';
      return;
    }
    // Halves go up: 2.5 gives 3, -2.5 gives -2.
    auto n = static_cast<std::int32_t>(std::floor(static_cast<double>(static_cast<Extended>(value) + 0.5L)));
    if (mode == OutputMode::Hexadecimal) {
      FormatHex(text, n);
    } else {
      FormatBinary(text, n);
    }
    return;
  }
  if (mode == OutputMode::Scientific) {
    CopyText(text, ShortenScientific(ScientificNumberText(value)));
    return;
  }
  CopyText(text, GeneralNumberText(value));
}

void FormatHex(char* text, std::int32_t n) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  auto bits = static_cast<std::uint32_t>(n);
  char digits[8];
  int count = 0;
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
