#pragma once

#include "platform/core/Messages.h"
#include "platform/menus/Menu.h"

// The system command that opens a window's system menu, as Alt+Space does.
inline constexpr UINT SC_KEYMENU = 0xF100;

// The system menu of a top-level window with WS_SYSMENU, made on first use: Restore and Minimize
// for a window with a minimize box, then Close. A chosen item reaches the window as WM_SYSCOMMAND
// with the item's id. `revert` TRUE puts back the first menu and returns nullptr. nullptr for a
// window without a system menu.
HMENU GetSystemMenu(HWND window, BOOL revert);

namespace platform {

// Opens the window's system menu below the top-left corner of its client area, with its first
// item highlighted, and runs it to its end. Restore is grayed unless the window is minimized, and
// Minimize while it is.
void TrackSystemMenu(HWND window);

}  // namespace platform
