#pragma once

#include "frontends/desktop/paint/PaintContext.h"
#include "platform/view/View.h"

namespace desktop {

// A top-level window's client area with all its controls, in the model's screen coordinates;
// the desktop draws the frame and caption.
void PaintTopLevel(const PaintContext& context, HWND window);
// What lies above every window: a dropped list or the open menu.
void PaintOverlay(const PaintContext& context, const platform::view::Overlay& overlay);
// Where an overlay is drawn, on the model's screen; empty when there is nothing to draw.
RECT OverlayRect(const platform::view::Overlay& overlay);

}  // namespace desktop
