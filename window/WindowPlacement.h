#pragma once

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Geometry.h"

// The value of a position that was never stored: the window is centred on that axis.
inline constexpr int kPositionNotStored = 32767;

// Where the calculator window goes from its stored position, for a window of `window` size on a
// screen of `screen` size. At least half its width stays on the screen, at least half its height
// stays above the screen's bottom edge, and the caption never goes above the top edge.
POINT PlaceOnScreen(POINT stored, SIZE window, SIZE screen);

// The settings keys of the window's position on a device of `unit`. A position is kept in the
// device's own units, so the desktop's pixels and a terminal's cells each have their keys: the
// desktop the classic "XPosition" and "YPosition", so that the settings written before stay good.
struct PositionKeys {
  const char* x;
  const char* y;
};
PositionKeys PositionKeysFor(platform::DeviceUnit unit);
