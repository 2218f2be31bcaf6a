#include "frontends/desktop/window/OverlayWindow.h"

#include <QPainter>
#include <QWindow>

#include "frontends/desktop/paint/WindowPainter.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "frontends/desktop/window/WindowPlacement.h"

namespace desktop {

OverlayWindow::OverlayWindow(DesktopInput& input)
    : ModelSurface(input, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void OverlayWindow::Show(const platform::view::Overlay& overlay, const RECT& rect, const ModelWindow* owner) {
  m_overlay = overlay;
  QRect shown = ToQRect(rect);
  if (shown.isEmpty()) {
    hide();
    return;
  }
  // A Wayland compositor places a window like this one beside the window it opens from, by the
  // distance between their places as Qt knows them, so it is put where Qt keeps its owner.
  QPoint offset;
  if (owner && !WindowPositionsKnown()) {
    offset = owner->DesktopOffset();
    if (!isVisible()) {
      winId();
      windowHandle()->setTransientParent(owner->windowHandle());
    }
  }
  if (shown != m_rect || offset != m_offset || !isVisible()) {
    m_rect = shown;
    m_offset = offset;
    setGeometry(shown.translated(offset));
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
