/*
 * Splits marked text into the shown text and the byte position of its mnemonic.
 */
#include "platform/text/Label.h"

#include <cctype>

namespace platform {

Label ParseLabel(std::string_view marked) {
  Label label;
  for (std::size_t index = 0; index < marked.size(); ++index) {
    // "a&&b&c" becomes "a&bc" with mnemonic 3, the length of the text before 'c' is added. A lone
    // "&" at the end is shown.
    if (marked[index] == '&' && index + 1 < marked.size()) {
      ++index;
      if (marked[index] != '&' && label.mnemonic == Label::kNoMnemonic) label.mnemonic = label.text.size();
    }
    label.text += marked[index];
  }
  return label;
}

std::optional<char> MnemonicOf(std::string_view marked) {
  Label label = ParseLabel(marked);
  if (label.mnemonic == Label::kNoMnemonic) return std::nullopt;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(label.text[label.mnemonic])));
}

}  // namespace platform
