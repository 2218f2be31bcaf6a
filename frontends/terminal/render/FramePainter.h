#pragma once

#include "frontends/terminal/render/Painting.h"
#include "platform/view/WindowView.h"

namespace terminal {

// A top-level window's frame: the border, the caption with its title, the system-menu box and
// the minimize button, and the client area's face. A minimized window is its icon with the
// title beneath.
void PaintFrame(PaintContext& context, const platform::view::WindowView& window,
                const platform::view::FrameView& frame);

// A message box's icon.
void PaintMessageBoxIcon(PaintContext& context, HWND box);

}  // namespace terminal
