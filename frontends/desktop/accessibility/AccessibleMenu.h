#pragma once

#include <QAccessibleInterface>

#include "frontends/desktop/accessibility/AccessibleModelObject.h"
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
class AccessibleMenuItem final : public AccessibleModelObject {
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

}  // namespace desktop
