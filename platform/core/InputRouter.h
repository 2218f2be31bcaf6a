#pragma once

#include "platform/input/InputEvent.h"

namespace platform {

class WindowSystem;

// Turns one input event into the messages it makes: keys and pasted text to the focus (or, without
// one, to the active window), mouse events to the window under the point or to the one that
// captured the mouse, a drop of files to the window there that takes them and a front end's notice
// to a message box, both handled before the call returns.
// Input for a disabled window, or for one inside a disabled window, is dropped.
void DeliverInput(WindowSystem& system, const InputEvent& event);

}  // namespace platform
