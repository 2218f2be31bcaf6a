/*
 * Turns Qt mouse events into points on the model's screen and passes them through the shared
 * pointer translator into the input queue. Presses are looked at first: a subclass may keep a
 * right press, and a left press on a list's scroll bar moves to the matching part of the model's
 * bar. What a press leaves in the members lasts until the button's release.
 */
#include "frontends/desktop/window/ModelSurface.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelHitTest.h"

namespace desktop {

ModelSurface::ModelSurface(DesktopInput& input, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_input(input) {
  setMouseTracking(true);
  // Qt does not clear the widget before painting, so a subclass's paintEvent has to cover every
  // pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

POINT ModelSurface::ModelPoint(QPointF local) const {
  QPoint origin = ModelOrigin();
  // Rounds down rather than toward zero: a local x of -0.5 becomes -1, outside the widget, where
  // the cast alone would give 0, inside it.
  POINT point{origin.x() + static_cast<int>(std::floor(local.x())), origin.y() + static_cast<int>(std::floor(local.y()))};
  if (std::optional<view::ComboBoxView> combo = EditFieldAt(point)) point.x -= EditTextInset(*combo, *this);
  return point;
}

void ModelSurface::Press(QMouseEvent* event, bool doubleClick) {
  POINT point = ModelPoint(event->position());
  if (event->button() == Qt::RightButton && TakeRightPress(point)) {
    m_rightPressTaken = true;
    return;
  }
  if (event->button() == Qt::LeftButton) {
    std::optional<POINT> onBar = PressOnScrollBar(point);
    // PressOnScrollBar returns nothing both off a bar and on its handle; m_heldBar tells the two
    // apart, and a press on the handle stops here.
    if (m_heldBar && !onBar) return;
    if (onBar) point = *onBar;
  }
  if (auto press = m_input.Pointer().Press(event->button(), point, doubleClick)) m_input.Pass(*press);
}

std::optional<POINT> ModelSurface::PressOnScrollBar(POINT point) {
  // Cleared before the early returns, so that a part left from an earlier press cannot make Press
  // drop this one.
  m_heldBar.reset();
  HWND topLevel = ShownTopLevel();
  if (topLevel == 0) return std::nullopt;
  std::optional<view::ListBoxView> list = view::ReadListBox(VisibleWindowAt(topLevel, point));
  if (!list) return std::nullopt;
  m_heldBar = ScrollBarPartAt(*list, point, *this);
  if (!m_heldBar) return std::nullopt;
  update();
  return ModelPointForPart(*list, *m_heldBar);
}

void ModelSurface::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void ModelSurface::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void ModelSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && m_rightPressTaken) {
    m_rightPressTaken = false;
    return;
  }
  if (event->button() == Qt::LeftButton && m_heldBar) {
    m_heldBar.reset();
    update();
  }
  if (auto release = m_input.Pointer().Release(event->button(), ModelPoint(event->position()))) m_input.Pass(*release);
}

void ModelSurface::mouseMoveEvent(QMouseEvent* event) {
  m_input.Pass(m_input.Pointer().Move(ModelPoint(event->position())));
}

void ModelSurface::wheelEvent(QWheelEvent* event) {
  if (auto wheel = m_input.Pointer().Wheel(event->angleDelta().y(), ModelPoint(event->position()))) m_input.Pass(*wheel);
}

}  // namespace desktop
