#include "engine/DecimalConversion.h"

#include <clocale>
#include <cstdlib>

namespace {

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

double ConvertDecimal(const char* text, std::size_t* charactersRead) {
  char* end = nullptr;
  double value = strtod_l(text, &end, ClassicLocale());
  *charactersRead = static_cast<std::size_t>(end - text);
  return value;
}
