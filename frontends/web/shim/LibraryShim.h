#pragma once

// What the C++ library of the WebAssembly build lacks of C++20, by the standard's own contracts:
// floating-point to_chars and from_chars, bit_cast and make_unique_for_overwrite. The build puts
// this header before every source file; each part steps aside once the library has its own.

#include <charconv>
#include <clocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

namespace web_shim {

inline locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

inline to_chars_result Printed(char* first, char* last, const char* format, int precision, double value) {
  char text[400];
  int length = std::snprintf(text, sizeof text, format, precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}

}  // namespace web_shim

// printf's conversions round correctly, so the first precision whose digits read back as the
// value gives the shortest digits, and of those the nearest, as the standard asks.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::scientific) return {last, errc::invalid_argument};
  for (int precision = 0; precision < 17; ++precision) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (strtod_l(text, nullptr, web_shim::ClassicLocale()) == value) return web_shim::Printed(first, last, "%.*e", precision, value);
  }
  return web_shim::Printed(first, last, "%.*e", 16, value);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  if (format == chars_format::fixed) return web_shim::Printed(first, last, "%.*f", precision, value);
  if (format == chars_format::scientific) return web_shim::Printed(first, last, "%.*e", precision, value);
  return {last, errc::invalid_argument};
}

// Decimal digits only: no leading space, plus sign or hexadecimal form, which strtod would take.
// A value beyond the range of double is out of range and leaves `value` as it was.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  bool hexadecimal = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' || hexadecimal) {
    return {first, errc::invalid_argument};
  }
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  double read = strtod_l(text.c_str(), &end, web_shim::ClassicLocale());
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc()};
}

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}

}  // namespace std

#endif
