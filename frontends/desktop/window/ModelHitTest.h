#pragma once

#include <optional>

#include "platform/view/View.h"

// Where a point of the model's screen lands, read from the view.
namespace desktop {

// The deepest visible window under the point, searched from the top-level window down; 0 when
// the point is outside it.
HWND VisibleWindowAt(HWND topLevel, POINT point);
// The combo box whose edit field is under the point, in the topmost window that shows one there.
std::optional<platform::view::ComboBoxView> EditFieldAt(POINT point);

}  // namespace desktop
