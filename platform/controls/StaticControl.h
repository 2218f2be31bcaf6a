#pragma once

#include "platform/core/WindowBehavior.h"
#include "platform/gdi/Canvas.h"

namespace platform {

enum class StaticKind { Text, Icon, Frame };

// Text on one or more lines ("\n" breaks a line, long lines wrap), an icon or a frame. A label's
// "&" marks its mnemonic, which the dialog manager gives to the control after it.
class StaticControl final : public WindowBehavior {
 public:
  explicit StaticControl(HICON icon = nullptr) : m_icon(icon) {}

  WindowKind Kind() const override { return WindowKind::Static; }
  static StaticKind KindOf(const Window& window);
  HICON Icon() const { return m_icon; }

  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HICON m_icon;
};

}  // namespace platform
