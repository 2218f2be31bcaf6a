#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/shell/DropFiles.h"

// Declares whether the window takes files dropped on it. A window that goes forgets it.
void DragAcceptFiles(HWND window, BOOL accept);

namespace platform {

// The input interface for a drop: the user dropped `paths` at a point of the screen. The window
// under the point, or its nearest ancestor that takes dropped files, is sent WM_DROPFILES with a
// new drop handle as wParam and has handled it when the call returns; the drop's point is in that
// window's client coordinates. The drop is released afterwards even if the window did not finish
// it. FALSE, and nothing sent, when no window there takes dropped files or the one that does takes
// no input (a modal box is open over it). The input router calls it for a FileDrop event.
bool DeliverDrop(const std::vector<std::string>& paths, POINT screenPoint);

// Whether a drop at the screen point would be delivered now: what a front end asks while the user
// drags files over it, to show whether they may be dropped there.
bool AcceptsDrop(POINT screenPoint);

}  // namespace platform
