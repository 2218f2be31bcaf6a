#pragma once

#include <cstdint>

// A window is named by a serial number that is never given out twice, so a handle kept after its
// window is gone names no window at all instead of a newer one. 0 is no window. The services
// below the window core (clipboard, help) use the same handles.
using HWND = std::uintptr_t;
