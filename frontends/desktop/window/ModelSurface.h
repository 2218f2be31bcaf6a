#pragma once

#include <QWidget>
#include <optional>

#include "frontends/desktop/paint/PaintContext.h"
#include "platform/base/Geometry.h"

namespace desktop {

class DesktopInput;

// A desktop window that shows part of the model's screen: it hands its mouse to the model at the
// model's coordinates. What it shows and where is up to the kind of window.
class ModelSurface : public QWidget {
 public:
  ModelSurface(DesktopInput& input, Qt::WindowFlags flags);

 protected:
  // Where the widget's top-left corner stands on the model's screen.
  virtual QPoint ModelOrigin() const = 0;
  // A right press that the window takes for itself rather than hand over: true when taken.
  virtual bool TakeRightPress(POINT) { return false; }
  // The model's top-level window shown here, whose lists' scroll bars the mouse may press; 0 for none.
  virtual HWND ShownTopLevel() const { return 0; }
  // The scroll bar part that the left button holds, for the painters; nullptr for none.
  const HeldScrollBar* HeldBar() const { return m_heldBar ? &*m_heldBar : nullptr; }
  // The model's point under a point of the widget. A point on an edit field's text is moved by
  // as much as the style moved the text, so that it lands on the character drawn there.
  POINT ModelPoint(QPointF local) const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  DesktopInput& m_input;

 private:
  void Press(QMouseEvent* event, bool doubleClick);
  // A left press on a scroll bar is the model's press on its own bar's part of the same kind;
  // nothing when it is the handle's.
  std::optional<POINT> PressOnScrollBar(POINT point);
  // The right press that was taken: its release is not handed over either.
  bool m_rightPressTaken = false;
  std::optional<HeldScrollBar> m_heldBar;
};

}  // namespace desktop
