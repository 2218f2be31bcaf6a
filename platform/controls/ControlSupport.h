#pragma once

#include <string_view>

#include "platform/core/Window.h"

namespace platform {

// Tells the control's parent of something that happened, as WM_COMMAND with the control's id.
void NotifyParent(const Window& control, WORD code);

// Measured in the control's own font.
int TextWidth(const Window& control, std::string_view text);
int LineHeight(const Window& control);

bool IsShiftDown();
bool IsControlDown();
bool IsAltDown();

}  // namespace platform
