#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terminal {

std::string Base64(std::string_view bytes);

// The sequence that puts `text` on the terminal's clipboard (OSC 52), with LF line ends. A text
// longer than kLongestClipboardText is not sent: terminals refuse such sequences, some by
// showing them.
std::string ClipboardSequence(std::string_view text);
inline constexpr std::size_t kLongestClipboardText = 1 << 20;

}  // namespace terminal
