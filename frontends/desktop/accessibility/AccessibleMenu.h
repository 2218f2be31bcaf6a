#pragma once

#include <QAccessibleInterface>

#include "frontends/desktop/accessibility/AccessibleLeaf.h"
#include "platform/view/MenuView.h"

namespace desktop {

class AccessibilityBridge;

// The menu that is open, a pop-up of the window that owns it, its items its children. There is
// one, which shows whichever menu the model has open.
class AccessibleMenu final : public QAccessibleInterface {
 public:
  explicit AccessibleMenu(AccessibilityBridge& bridge) : m_bridge(bridge) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PopupMenu; }
  QAccessible::State state() const override;

 private:
  AccessibilityBridge& m_bridge;
};

// One item of the open menu: its text without the "&", grayed or not, highlighted or not.
class AccessibleMenuItem final : public AccessibleLeaf {
 public:
  AccessibleMenuItem(AccessibilityBridge& bridge, int index) : m_bridge(bridge), m_index(index) {}
  int Index() const { return m_index; }

  bool isValid() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

 private:
  std::optional<platform::view::MenuItemView> Item() const;

  AccessibilityBridge& m_bridge;
  int m_index;
};

// What a screen reader says without the focus moving: the newest line of a results list. It
// shows itself once per announcement, as the desktop's notifications do.
class AccessibleAnnouncement final : public AccessibleLeaf {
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
