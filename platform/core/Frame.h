#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Types.h"

namespace platform {

// The parts of a top-level window's frame, on the screen, for drawing and hit-testing. A part
// the window does not have is an empty rectangle: no caption without WS_CAPTION, no system-menu
// box without WS_SYSMENU, no minimize button without WS_MINIMIZEBOX. A minimized window is its
// icon alone: only `window` and `client` are set, both the icon's rectangle.
struct FrameParts {
  RECT window;
  RECT client;
  RECT caption;      // the whole bar, its buttons included
  RECT captionText;  // between the buttons
  RECT systemMenuBox;
  RECT minimizeButton;
};

// All empty for a child window or a handle that names no window.
FrameParts FramePartsOf(HWND window);

// The HT_ code of the part of the top-level window under a screen point: HTNOWHERE outside it,
// HTCAPTION for the icon of a minimized window.
WPARAM HitTestFrame(HWND window, POINT screenPoint);

}  // namespace platform
