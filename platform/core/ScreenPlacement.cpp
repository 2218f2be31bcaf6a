/*
 * Clamps a window's top-left corner to the screen, each axis on its own.
 */
#include "platform/core/ScreenPlacement.h"

namespace platform {

POINT KeptOnScreen(RECT window, SIZE screen) {
  int halfWidth = RectWidth(window) / 2;
  int halfHeight = RectHeight(window) / 2;
  POINT at{window.left, window.top};
  // A window 101 wide on a screen of 640 has halfWidth 50, so x ends between -50 and 590.
  if (at.x >= screen.cx - halfWidth) at.x = screen.cx - halfWidth;
  if (at.x < -halfWidth) at.x = -halfWidth;
  if (at.y >= screen.cy - halfHeight) at.y = screen.cy - halfHeight;
  if (at.y < 0) at.y = 0;
  return at;
}

}  // namespace platform
