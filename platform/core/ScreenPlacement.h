#pragma once

#include "platform/core/Geometry.h"

namespace platform {

// Where a top-level window may stand: at least half of its width on the screen, at least half of
// its height above the screen's bottom edge, and its top edge never above the screen's top edge.
// The nearest such top-left corner to the window's own, with halves truncated towards zero.
POINT KeptOnScreen(RECT window, SIZE screen);

}  // namespace platform
