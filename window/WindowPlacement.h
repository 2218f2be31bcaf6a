#pragma once

#include "platform/core/Geometry.h"

// The value of a position that was never stored: the window is centred on that axis.
inline constexpr int kPositionNotStored = 32767;

// Where the calculator window goes from its stored position, for a window of `window` size on a
// screen of `screen` size. At least half its width stays on the screen, at least half its height
// stays above the screen's bottom edge, and the caption never goes above the top edge.
POINT PlaceOnScreen(POINT stored, SIZE window, SIZE screen);
