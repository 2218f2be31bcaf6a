/*
 * Reads a list box through messages alone: the count first, then the length and the text of each
 * line.
 */
#include "tests/support/ListLines.h"

#include "platform/controls/ControlMessages.h"
#include "platform/core/WindowApi.h"

namespace test {

std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT));
  // A failed count is negative and gives no lines.
  lines.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int index = 0; index < count; ++index) {
    auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    std::string line(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    // LB_GETTEXT also writes a closing null, which falls on the string's own.
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace test
