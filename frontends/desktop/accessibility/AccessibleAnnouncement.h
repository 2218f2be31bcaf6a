#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

#include "frontends/desktop/accessibility/AccessibleModelObject.h"
#include "platform/base/Handles.h"

namespace desktop {

class AccessibilityBridge;

// What a screen reader says without the focus moving: the newest line of a results list. It
// shows itself once per announcement, as the desktop's notifications do.
class AccessibleAnnouncement final : public AccessibleModelObject {
 public:
  explicit AccessibleAnnouncement(AccessibilityBridge& bridge) : m_bridge(bridge) {}
  void Set(HWND topLevel, const QString& text, const QRect& rect);
  HWND TopLevel() const { return m_topLevel; }

  bool isValid() const override { return m_topLevel != 0; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? m_text : QString(); }
  QRect rect() const override { return m_rect; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override;

 private:
  AccessibilityBridge& m_bridge;
  HWND m_topLevel = 0;
  QString m_text;
  QRect m_rect;
};

}  // namespace desktop
