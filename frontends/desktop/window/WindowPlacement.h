#pragma once

namespace desktop {

// Whether the desktop tells the program where its windows stand and lets it place them, as X11
// does. A Wayland compositor does neither: it places each window itself, and the place Qt gives
// a window there is Qt's own guess, the same for every window.
bool WindowPositionsKnown();

}  // namespace desktop
