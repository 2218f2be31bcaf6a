#pragma once

#include <optional>

#include "platform/base/Geometry.h"

namespace platform::view {

// Where the keyboard's focus stands on the screen, for whatever follows it: the terminal's cursor,
// a magnifier, a console screen reader. It is the first cell of what the focus would act on:
//   - an open menu: its highlighted item's text (the first item's while none is highlighted);
//   - an edit field: its caret;
//   - a drop-down list: its selected row while the list is dropped, its shown text otherwise;
//   - a list: the first column of its caret line, or of its first row when that line is not shown;
//   - a push button: the first character of its label; an owner-drawn one: its top-left corner.
// Nothing while the focus is on no visible window, or on one that shows no focus of its own.
std::optional<POINT> FocusPoint();

}  // namespace platform::view
