/*
 * Leaves the look and layout of the caption to the window's QStyle: the same title-bar option,
 * built afresh from the window's present width, serves both hit-testing and painting, so a click
 * meets the part that was drawn there. The height alone is measured once, at construction, and
 * both use it.
 */
#include "frontends/desktop/window/WindowCaption.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

namespace desktop {
namespace {

QStyle::SubControl SubControlOf(WindowCaption::Part part) {
  switch (part) {
    case WindowCaption::Part::SystemMenu:
      return QStyle::SC_TitleBarSysMenu;
    case WindowCaption::Part::Title:
      return QStyle::SC_TitleBarLabel;
    case WindowCaption::Part::Minimize:
      return QStyle::SC_TitleBarMinButton;
    case WindowCaption::Part::Close:
      return QStyle::SC_TitleBarCloseButton;
    case WindowCaption::Part::None:
      break;
  }
  return QStyle::SC_None;
}

// No maximize button: the window's size never changes.
QStyleOptionTitleBar TitleBarOption(const QWidget& window, bool minimizeBox, int height) {
  QStyleOptionTitleBar option;
  // initFrom fills in the state, palette and whole rectangle of the widget, so the rectangle is
  // cut down to the caption strip only after it.
  option.initFrom(&window);
  option.rect = QRect(0, 0, window.width(), height);
  option.titleBarFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (minimizeBox) option.titleBarFlags |= Qt::WindowMinimizeButtonHint;
  option.subControls = QStyle::SC_All;
  return option;
}

}  // namespace

bool CaptionDrawnByWindow() {
  // Asked once and kept, so the first call must come after the QGuiApplication exists, when the
  // platform name is known. The prefix also takes in variants such as "wayland-egl".
  static const bool drawn = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return drawn;
}

// Keeps a reference to the window, which must outlive the caption.
WindowCaption::WindowCaption(const QWidget& window, bool minimizeBox) : m_window(window), m_minimizeBox(minimizeBox) {
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  m_height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
}

WindowCaption::Part WindowCaption::PartAt(QPoint point) const {
  // The far edges are outside: with a height of 30, y 29 is in the caption and y 30 is not.
  if (point.y() < 0 || point.y() >= m_height || point.x() < 0 || point.x() >= m_window.width()) return Part::None;
  QStyleOptionTitleBar option = TitleBarOption(m_window, m_minimizeBox, m_height);
  for (Part part : {Part::SystemMenu, Part::Minimize, Part::Close}) {
    QRect rect = m_window.style()->subControlRect(QStyle::CC_TitleBar, &option, SubControlOf(part), &m_window);
    if (rect.contains(point)) return part;
  }
  // Whatever lies in none of the boxes, the gaps between them included, counts as title.
  return Part::Title;
}

void WindowCaption::Paint(QPainter& painter, const QString& title, const QIcon& icon, bool active, Part held) const {
  QStyleOptionTitleBar option = TitleBarOption(m_window, m_minimizeBox, m_height);
  option.text = title;
  option.icon = icon;
  if (active) {
    option.state |= QStyle::State_Active;
    option.titleBarState = Qt::WindowActive;
  } else {
    // initFrom may have set this flag from the widget's own state; the caller's word wins.
    option.state &= ~QStyle::State_Active;
  }
  // Only a box can look pressed; a held title is drawn as usual.
  if (held != Part::None && held != Part::Title) {
    option.activeSubControls = SubControlOf(held);
    option.state |= QStyle::State_Sunken;
  }
  m_window.style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &m_window);
}

}  // namespace desktop
