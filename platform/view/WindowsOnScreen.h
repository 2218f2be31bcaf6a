#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/input/InputEvent.h"

// What a front end asks of the shown top-level windows when the screen is not the desktop's own
// to manage: how large a screen they need, whether a point is on one of them, and how to bring
// them back onto a smaller screen, as a desktop's window manager does after a resize.
namespace platform::view {

// The smallest screen that shows every shown top-level window whole.
SIZE NeededScreen();

// Whether a shown top-level window is at this point of the screen.
bool ProgramWindowAt(POINT point);

// The moves that bring every top-level window that the screen could show whole, but does not,
// back onto it whole.
std::vector<WindowMove> MovesOntoScreen(SIZE screen);

}  // namespace platform::view
