/*
 * Clamps window rectangles to the screen by arithmetic alone; the lower bound is applied last, so
 * it wins when both bounds cannot be met.
 */
#include "platform/base/ScreenPlacement.h"

#include <algorithm>

namespace platform {

POINT KeptOnScreen(RECT window, SIZE screen) {
  int halfWidth = RectWidth(window) / 2;
  int halfHeight = RectHeight(window) / 2;
  POINT at{window.left, window.top};
  if (at.x >= screen.cx - halfWidth) at.x = screen.cx - halfWidth;
  if (at.x < -halfWidth) at.x = -halfWidth;
  if (at.y >= screen.cy - halfHeight) at.y = screen.cy - halfHeight;
  if (at.y < 0) at.y = 0;
  return at;
}

RECT CenteredOnScreen(SIZE size, RECT area, SIZE screen) {
  int x = area.left + (RectWidth(area) - size.cx) / 2;
  int y = area.top + (RectHeight(area) - size.cy) / 2;
  // A 900-wide window on an 800-wide screen gets min(x, -100), then 0: its left edge stays
  // visible.
  x = std::max(0, std::min(x, screen.cx - size.cx));
  y = std::max(0, std::min(y, screen.cy - size.cy));
  return {x, y, x + size.cx, y + size.cy};
}

}  // namespace platform
