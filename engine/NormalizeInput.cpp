#include "engine/NormalizeInput.h"

#include <cstring>
#include <string_view>

#include "engine/EngineState.h"

namespace {

// What can stand in a number or literal as typed, before the text is upper-cased.
bool IsNumberCharacter(char c) {
  return c != '\0' && std::string_view("0123456789abcdefABCDEF.$#").find(c) != std::string_view::npos;
}

}  // namespace

void NormalizeInput() {
  // Spaces are examined before tabs: while a space is left, the first one is the one looked at,
  // and the tabs still standing count as neighbours that belong to no number.
  for (char whiteSpace : {' ', '\t'}) {
    std::size_t searchFrom = 0;
    for (;;) {
      std::size_t length = std::strlen(WorkText);
      char* found = static_cast<char*>(std::memchr(WorkText + searchFrom, whiteSpace, length - searchFrom));
      if (found == nullptr) break;
      std::size_t p = static_cast<std::size_t>(found - WorkText);
      bool isLast = p + 1 == length;
      if (!isLast && p > 0 && IsNumberCharacter(WorkText[p - 1]) && IsNumberCharacter(WorkText[p + 1])) {
        ErrorCode = CalcError::ExtraSpace;
        return;
      }
      std::memmove(WorkText + p, WorkText + p + 1, length - p);
      // Nothing before p is white space of this kind any more.
      searchFrom = p;
    }
  }
}
