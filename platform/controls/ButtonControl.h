#pragma once

#include "platform/core/WindowBehavior.h"

namespace platform {

enum class ButtonKind { Push, DefaultPush, OwnerDraw };

// A push button, shown as the default one while it would take Enter, or a button that its parent
// draws on WM_DRAWITEM. A click is a press and a release inside it, with the mouse or the space
// bar; it tells the parent BN_CLICKED.
class ButtonControl final : public WindowBehavior {
 public:
  WindowKind Kind() const override { return WindowKind::Button; }
  static ButtonKind KindOf(const Window& window);
  static bool IsPushButton(const Window& window);
  bool IsPressed() const { return m_pressed; }

  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SetPressed(Window& window, bool pressed);
  void StopTracking(Window& window);
  void Paint(Window& window);

  bool m_pressed = false;
  bool m_focused = false;
  bool m_mouseTracking = false;
  bool m_spaceDown = false;
};

}  // namespace platform
