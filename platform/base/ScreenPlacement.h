#pragma once

#include "platform/base/Geometry.h"

namespace platform {

// Where a top-level window may stand: at least half of its width on the screen, at least half of
// its height above the screen's bottom edge, and its top edge never above the screen's top edge.
// The nearest such top-left corner to the window's own, with halves truncated towards zero.
POINT KeptOnScreen(RECT window, SIZE screen);

// A window of `size` centred over `area` (the owner's window rectangle, or the screen for a window
// without one) and then moved as little as it must be to lie wholly on the screen, its top-left
// corner first: the place of a message box and of CWnd::CenterWindow.
RECT CenteredOnScreen(SIZE size, RECT area, SIZE screen);

}  // namespace platform
