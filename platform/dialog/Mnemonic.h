#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The mnemonic of a label or button text: the character after a single "&", in lower case. "&&"
// stands for an "&" that is shown.
std::optional<char> MnemonicOf(std::string_view text);

}  // namespace platform
