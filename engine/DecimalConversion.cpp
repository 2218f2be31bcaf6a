#include "engine/DecimalConversion.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

double ConvertDecimal(const char* text, std::size_t* charactersRead) {
  // from_chars reads the same numbers as strtod and ignores the locale, but leaves values
  // beyond the double range to strtod, which gives the infinity or the denormal.
  double value = 0.0;
  auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  if (error == std::errc()) {
    *charactersRead = static_cast<std::size_t>(end - text);
    return value;
  }
  char* strtodEnd = nullptr;
  value = strtod_l(text, &strtodEnd, ClassicLocale());
  *charactersRead = static_cast<std::size_t>(strtodEnd - text);
  return value;
}
