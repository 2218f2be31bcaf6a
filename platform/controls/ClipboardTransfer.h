#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Handles.h"

namespace platform {

// A control's text to and from the clipboard, through the same calls a program makes. Each opens
// the clipboard for `owner` and closes it on every path.

// FALSE when the clipboard refused; the text is then not on it, and no memory is left behind.
bool PutTextOnClipboard(HWND owner, std::string_view text);
// Nothing when the clipboard cannot be opened or holds no text.
std::optional<std::string> ReadClipboardText(HWND owner);

}  // namespace platform
