#pragma once

#include <string>
#include <string_view>

namespace desktop {

// The model's clipboard text ends its lines with "\r\n"; the desktop's with "\n".
std::string DesktopTextOf(std::string_view modelText);
// The desktop's text as the model's clipboard holds it: every line end "\r\n" (a lone "\r" of
// an old file included), and the text up to its first zero byte, where the model's text ends.
std::string ModelTextOf(std::string_view desktopText);

}  // namespace desktop
