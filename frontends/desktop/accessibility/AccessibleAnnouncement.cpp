/*
 * Holds the text, place and top-level window last given to Set, and finds the window and parent
 * through the bridge from that handle; a handle of 0 makes the object invalid and invisible.
 */
#include "frontends/desktop/accessibility/AccessibleAnnouncement.h"

#include "frontends/desktop/accessibility/AccessibilityBridge.h"

namespace desktop {

void AccessibleAnnouncement::Set(HWND topLevel, const QString& text, const QRect& rect) {
  m_topLevel = topLevel;
  m_text = text;
  m_rect = rect;
}

QWindow* AccessibleAnnouncement::window() const { return m_bridge.WindowOf(m_topLevel); }

QAccessibleInterface* AccessibleAnnouncement::parent() const { return m_bridge.InterfaceFor(m_topLevel); }

QAccessible::State AccessibleAnnouncement::state() const {
  QAccessible::State state;
  state.invisible = m_topLevel == 0;
  return state;
}

}  // namespace desktop
