#include "frontends/desktop/window/OverlayWindow.h"

#include <QPainter>

#include "frontends/desktop/paint/WindowPainter.h"

namespace desktop {

OverlayWindow::OverlayWindow(DesktopInput& input)
    : ModelSurface(input, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void OverlayWindow::Show(const platform::view::Overlay& overlay, const RECT& rect) {
  m_overlay = overlay;
  QRect shown = ToQRect(rect);
  if (shown.isEmpty()) {
    hide();
    return;
  }
  if (shown != m_rect || !isVisible()) {
    m_rect = shown;
    setGeometry(shown);
  }
  if (!isVisible()) show();
  raise();
}

void OverlayWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(-m_rect.topLeft());
  PaintOverlay({painter, *this}, m_overlay);
}

}  // namespace desktop
