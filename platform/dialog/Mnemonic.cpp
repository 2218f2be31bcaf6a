/*
 * Scans a label once from the left for its mnemonic.
 */
#include "platform/dialog/Mnemonic.h"

#include <cctype>

namespace platform {

std::optional<char> MnemonicOf(std::string_view text) {
  // A trailing "&" has no character after it and gives none; "A&&B&C" gives 'c'.
  for (std::size_t index = 0; index + 1 < text.size(); ++index) {
    if (text[index] != '&') continue;
    if (text[index + 1] == '&') {
      ++index;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[index + 1])));
  }
  return std::nullopt;
}

}  // namespace platform
