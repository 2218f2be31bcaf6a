#pragma once

#include "platform/base/Messages.h"
#include "platform/menus/Menu.h"
#include "platform/menus/MenuTracking.h"

// The system menu of a top-level window with WS_SYSMENU, made on first use: Restore, Move and
// Minimize for a window with a minimize box, Move alone for another, then a separator and Close.
// A chosen item reaches the window as WM_SYSCOMMAND
// with the item's id. `revert` TRUE puts back the first menu and returns nullptr. nullptr for a
// window without a system menu.
HMENU GetSystemMenu(HWND window, BOOL revert);

namespace platform {

// Opens the window's system menu below its system-menu box (below a minimized window's icon) and
// runs it to its end; opened from the keyboard, its first item is highlighted. Restore is grayed
// unless the window is minimized, and Minimize while it is.
void TrackSystemMenu(HWND window, MenuOpening opening);

}  // namespace platform
