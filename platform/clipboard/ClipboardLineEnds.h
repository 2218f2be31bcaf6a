#pragma once

#include <string>
#include <string_view>

namespace platform {

// The clipboard's text ends its lines with "\r\n"; the desktop's and the terminal's clipboards
// with "\n". A lone "\r" stays as it is.
std::string TextWithLineFeeds(std::string_view clipboardText);

// An outside text as the clipboard holds it: every line end "\r\n" (a lone "\r" of an old file
// included), and the text up to its first zero byte, where a clipboard text ends.
std::string ClipboardTextOf(std::string_view outsideText);

}  // namespace platform
