#pragma once

#include <QWidget>

#include "platform/core/Geometry.h"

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
  // The right press that was taken: its release is not handed over either.
  bool m_rightPressTaken = false;
};

}  // namespace desktop
