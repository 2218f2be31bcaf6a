#include "frontends/desktop/input/PointerTranslator.h"

namespace desktop {
namespace {

// The model knows the left and the right button; the others do nothing in it.
std::optional<platform::MouseButton> ModelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return platform::MouseButton::Left;
    case Qt::RightButton:
      return platform::MouseButton::Right;
    default:
      return std::nullopt;
  }
}

constexpr int kNotch = 120;

}  // namespace

std::optional<platform::InputEvent> PointerTranslator::Press(Qt::MouseButton button, POINT point,
                                                             bool doubleClick) const {
  std::optional<platform::MouseButton> modelButton = ModelButton(button);
  if (!modelButton) return std::nullopt;
  // Only the left button has a double-click of its own; a second right click is one more click.
  bool isDouble = doubleClick && *modelButton == platform::MouseButton::Left;
  return platform::MousePress{*modelButton, point, isDouble ? platform::ClickCount::Double : platform::ClickCount::Single};
}

std::optional<platform::InputEvent> PointerTranslator::Release(Qt::MouseButton button, POINT point) const {
  std::optional<platform::MouseButton> modelButton = ModelButton(button);
  if (!modelButton) return std::nullopt;
  return platform::MouseRelease{*modelButton, point};
}

platform::InputEvent PointerTranslator::Move(POINT point) const { return platform::MouseMove{point}; }

std::optional<platform::InputEvent> PointerTranslator::Wheel(int angleDelta, POINT point) {
  // A turn the other way starts afresh rather than paying off what the last way left.
  if ((m_partialWheel > 0 && angleDelta < 0) || (m_partialWheel < 0 && angleDelta > 0)) m_partialWheel = 0;
  m_partialWheel += angleDelta;
  int notches = m_partialWheel / kNotch;
  if (notches == 0) return std::nullopt;
  m_partialWheel -= notches * kNotch;
  return platform::MouseWheel{point, notches};
}

}  // namespace desktop
