/*
 * Gives the answers that the kinds of control share, each from a new read of the window's view.
 * The handle can outlive its window: then the object is invalid, its rectangle is empty and it has
 * no parent. Text requests are passed to the virtual Name and Value, which the kinds override.
 */
#include "frontends/desktop/accessibility/AccessibleControl.h"

#include <QWidget>
#include <QWindow>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

namespace view = platform::view;

bool AccessibleControl::isValid() const { return View().has_value(); }

QWindow* AccessibleControl::window() const { return m_bridge.WindowOf(m_handle); }

QAccessibleInterface* AccessibleControl::parent() const {
  std::optional<view::WindowView> window = View();
  return window ? m_bridge.InterfaceFor(window->parent) : nullptr;
}

QAccessibleInterface* AccessibleControl::childAt(int x, int y) const {
  // The first child in index order that contains the point wins; a child the bridge cannot supply
  // is skipped.
  for (int i = 0; i < childCount(); ++i) {
    QAccessibleInterface* candidate = child(i);
    if (candidate && candidate->rect().contains(x, y)) return candidate;
  }
  return nullptr;
}

QString AccessibleControl::text(QAccessible::Text kind) const {
  switch (kind) {
    case QAccessible::Name:
      return Name();
    case QAccessible::Value:
      return Value();
    default:
      return {};
  }
}

QRect AccessibleControl::rect() const {
  std::optional<view::WindowView> window = View();
  return window ? ToQRect(window->rect) : QRect();
}

QAccessible::State AccessibleControl::state() const {
  QAccessible::State state;
  std::optional<view::WindowView> window = View();
  if (!window) {
    // Returns at once for a window that is gone, so the flags below are never derived from a
    // missing view; overrides that start from this state keep the invalid flag.
    state.invalid = true;
    return state;
  }
  state.invisible = !window->visible;
  state.disabled = !window->enabled;
  state.focused = window->focused;
  return state;
}

QString AccessibleControl::LabelBefore() const {
  std::optional<platform::Label> label = view::LabelOf(m_handle);
  return label ? ModelText(label->text) : QString();
}

}  // namespace desktop
