#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>

class QPainter;
class QWidget;

namespace desktop {

// Whether the window draws its caption itself. Where a Wayland compositor draws no frame (Weston,
// GNOME), Qt would draw one with a maximize button, which no fixed-size window may offer, and
// whose press ends the connection; so on Wayland every window of the model goes without the
// desktop's frame and draws a caption of its own, with the system-menu box, its title, and the
// minimize and close buttons that it has.
bool CaptionDrawnByWindow();

// The caption a window draws at its top, in the style's title bar: what is where, and how it
// looks with a part held down.
class WindowCaption {
 public:
  enum class Part { None, SystemMenu, Title, Minimize, Close };

  WindowCaption(const QWidget& window, bool minimizeBox);

  int Height() const { return m_height; }
  Part PartAt(QPoint point) const;
  void Paint(QPainter& painter, const QString& title, const QIcon& icon, bool active, Part held) const;

 private:
  const QWidget& m_window;
  bool m_minimizeBox;
  int m_height;
};

}  // namespace desktop
