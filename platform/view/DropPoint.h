#pragma once

#include <optional>

#include "platform/base/Geometry.h"

namespace platform::view {

// Where a drop of files goes that comes without a point of its own (a terminal's paste of paths):
// the middle of a shown window that takes dropped files, the focused one first; nothing when no
// window takes them.
std::optional<POINT> DropPoint();

}  // namespace platform::view
