/*
 * Works out each axis on its own, so one coordinate can be centred while the other is restored and
 * clamped.
 */
#include "window/WindowPlacement.h"

POINT PlaceOnScreen(POINT stored, SIZE window, SIZE screen) {
  POINT place;
  if (stored.x == kPositionNotStored) {
    place.x = (screen.cx - window.cx) / 2;
  } else {
    place.x = stored.x;
    // A 400-wide window on a 1920-wide screen is held between -200 and 1720.
    if (place.x >= screen.cx - window.cx / 2) place.x = screen.cx - window.cx / 2;
    if (place.x < -(window.cx / 2)) place.x = -(window.cx / 2);
  }
  if (stored.y == kPositionNotStored) {
    place.y = (screen.cy - window.cy) / 2;
  } else {
    place.y = stored.y;
    if (place.y >= screen.cy - window.cy / 2) place.y = screen.cy - window.cy / 2;
    // Comes last so the top edge wins: height 60 on a 25-high screen gives -5 above, then 0.
    if (place.y < 0) place.y = 0;
  }
  return place;
}

PositionKeys PositionKeysFor(platform::DeviceUnit unit) {
  if (unit == platform::DeviceUnit::Pixel) return {"XPosition", "YPosition"};
  return {"TerminalXPosition", "TerminalYPosition"};
}
