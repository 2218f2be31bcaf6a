#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Types.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyChord.h"

namespace platform {

// A key that a desktop or a browser reports with the text it types (UTF-8), as
// the model's press: the keys whose character the model's own rule gives
// (Enter, Tab, Backspace, Escape, Space, Ctrl with a letter or digit) type that
// character whatever the text says, since the text of such keys differs between
// systems; a key of no text, or of a control character, types nothing; a text
// of several bytes follows the press as characters of its own.
void AppendKeyPress(UINT virtualKey, Modifiers modifiers, std::string_view text, std::vector<InputEvent>& events);

}  // namespace platform
