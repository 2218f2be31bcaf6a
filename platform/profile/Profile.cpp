/*
 * Answers the profile calls by turning a file name into a path and handing the work to the profile
 * file functions. A reader first gets an optional value, which keeps a missing entry apart from an
 * empty one, and only then falls back to the default. The system profile puts the desktop's
 * setting between these two steps. Nothing read is kept here between calls.
 */
#include "platform/profile/Profile.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/profile/AsciiCase.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

constexpr const char* kSystemProfile = "WIN.INI";

int CopyToBuffer(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // The size check has to come first: with a size of 0, size - 1 would turn into a huge unsigned
  // count. With size 4, "abcdef" is stored as "abc" and 3 is returned.
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

std::optional<std::string> ReadValue(const char* section, const char* entry, const char* fileName) {
  // Both names become string views further on, which must not be built from a null pointer.
  if (section == nullptr || entry == nullptr) return std::nullopt;
  return ReadProfileValue(SettingsFilePath(fileName), section, entry);
}

// Read from the environment's locale without installing it: the process's own locale stays as it
// is, so that nothing else in the program starts reading numbers the German way.
std::optional<std::string> UserDecimalPoint() {
  locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return std::nullopt;
  // The text belongs to the locale object, so it is copied before that object is freed.
  std::string point = ::nl_langinfo_l(RADIXCHAR, numeric);
  ::freelocale(numeric);
  if (point.empty()) return std::nullopt;
  return point;
}

std::optional<std::string> DesktopSetting(const char* section, const char* entry) {
  if (section == nullptr || entry == nullptr) return std::nullopt;
  if (EqualsIgnoringCase(section, "Intl") && EqualsIgnoringCase(entry, "sDecimal")) return UserDecimalPoint();
  return std::nullopt;
}

int LeadingNumber(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Stopping at INT_MAX + 1 keeps the product within long long however many digits follow, and
    // still lets "-2147483648" come out exactly. "99999999999" ends as 2147483647, "12abc" as 12.
    magnitude = std::min(magnitude * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* entry, const char* defaultValue, char* buffer, int size,
                            const char* fileName) {
  std::optional<std::string> value = ReadValue(section, entry, fileName);
  // Both branches become one temporary string, which lives until the call returns, so the view of
  // it stays valid during the copy.
  return CopyToBuffer(value ? *value : defaultValue != nullptr ? defaultValue : "", buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* entry, int defaultValue, const char* fileName) {
  std::optional<std::string> value = ReadValue(section, entry, fileName);
  return value ? LeadingNumber(*value) : defaultValue;
}

BOOL WritePrivateProfileString(const char* section, const char* entry, const char* value, const char* fileName) {
  if (section == nullptr) return FALSE;
  return WriteProfileValue(SettingsFilePath(fileName), section, entry, value) ? TRUE : FALSE;
}

BOOL WritePrivateProfileInt(const char* section, const char* entry, int value, const char* fileName) {
  // The longest int, "-2147483648", takes 11 characters. to_chars adds no terminator, so one byte
  // is held back for it.
  char text[16];
  auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  *end = '\0';
  return WritePrivateProfileString(section, entry, text, fileName);
}

int GetProfileString(const char* section, const char* entry, const char* defaultValue, char* buffer, int size) {
  std::optional<std::string> value = ReadValue(section, entry, kSystemProfile);
  // An entry that is present but empty still counts as found and keeps the desktop's setting out.
  if (!value) value = DesktopSetting(section, entry);
  return CopyToBuffer(value ? *value : defaultValue != nullptr ? defaultValue : "", buffer, size);
}
