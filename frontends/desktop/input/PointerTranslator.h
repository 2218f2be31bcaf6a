#pragma once

#include <optional>

#include <Qt>

#include "platform/input/InputEvent.h"

namespace desktop {

// Turns the desktop's mouse into the model's input. Points are already on the model's screen.
// The desktop decides what a double-click is, by its own double-click time and distance.
class PointerTranslator {
 public:
  std::optional<platform::InputEvent> Press(Qt::MouseButton button, POINT point, bool doubleClick) const;
  std::optional<platform::InputEvent> Release(Qt::MouseButton button, POINT point) const;
  platform::InputEvent Move(POINT point) const;
  // `angleDelta` in eighths of a degree, 120 to a notch of a wheel; a touchpad's smaller steps
  // add up until they make a notch.
  std::optional<platform::InputEvent> Wheel(int angleDelta, POINT point);

 private:
  int m_partialWheel = 0;
};

}  // namespace desktop
