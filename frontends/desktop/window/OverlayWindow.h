#pragma once

#include "frontends/desktop/window/ModelSurface.h"
#include "platform/view/View.h"

namespace desktop {

class ModelWindow;

// A window above all others, without frame and without the keyboard, for what the model draws
// above every window: a dropped list or the open menu. The keyboard stays with the window that
// had it, as the model's menus and lists take their keys through it.
class OverlayWindow final : public ModelSurface {
 public:
  explicit OverlayWindow(DesktopInput& input);
  // Shows the overlay at `rect` of the model's screen, above `owner`, the window it opens from;
  // an empty rectangle hides it.
  void Show(const platform::view::Overlay& overlay, const RECT& rect, const ModelWindow* owner);

 protected:
  QPoint ModelOrigin() const override { return m_rect.topLeft(); }
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::view::Overlay m_overlay;
  QRect m_rect;     // on the model's screen
  QPoint m_offset;  // from there to where the desktop is told
};

}  // namespace desktop
