#pragma once

#include <cstdint>

// The handle by which the services below the window core name a window: the owner of the
// clipboard, the window that asks for help. 0 is no window.
using HWND = std::uintptr_t;
