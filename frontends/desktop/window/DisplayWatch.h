#pragma once

#include <functional>

namespace desktop {

struct WatchedDisplay;

// Notices that the X display went away (its server ended, the connection broke) before Qt does.
// Qt's X11 connection ends the program from inside its event loop when that happens, and the
// program would end without closing its windows; the watch runs first, calls `lost` once, and
// from then on keeps Qt's handling of the display from running, so that the input can close the
// windows as a close request does. Without an X display, or where Qt's event loop is not glib's
// (QT_NO_GLIB), it watches nothing.
class DisplayWatch {
 public:
  explicit DisplayWatch(std::function<void()> lost);
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

 private:
  WatchedDisplay* m_watched = nullptr;
};

}  // namespace desktop
