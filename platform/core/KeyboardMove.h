#pragma once

#include "platform/base/Handles.h"

namespace platform {

// Moves a top-level window from the keyboard, as the Move item of its system menu does: each
// arrow key moves it one step (an average character across, half a line down), kept on the
// screen as KeptOnScreen keeps it; Enter or a mouse press ends the move where the window stands
// and Escape puts it back where it was. The move runs a modal loop of its own that takes every
// key and mouse press before the message filter could: they are the move's own. While it runs,
// WindowSystem::Moving names the window.
void MoveByKeyboard(HWND window);

}  // namespace platform
