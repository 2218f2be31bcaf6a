#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A label, button or menu text as it is shown. In the window's text a single "&" marks the
// character after it as the mnemonic and is not shown; "&&" shows one "&". Only the first mark
// makes the mnemonic; a later one is dropped all the same.
struct Label {
  static constexpr std::size_t kNoMnemonic = std::string::npos;

  std::string text;
  std::size_t mnemonic = kNoMnemonic;  // the byte of `text` to underline

  friend bool operator==(const Label&, const Label&) = default;
};

Label ParseLabel(std::string_view marked);

// The mnemonic of a marked text in lower case, as the dialog manager and the menus match it.
std::optional<char> MnemonicOf(std::string_view marked);

}  // namespace platform
