#pragma once

#include <QAccessibleWidget>

#include "platform/base/Handles.h"

namespace desktop {

class AccessibilityBridge;
class ModelWindow;

// A top-level window of the model: a dialog named by its caption, or a message box that also
// says its text. Its children are the model's controls, then the open menu it owns and the
// announcement it makes, while there are such.
class AccessibleDialog final : public QAccessibleWidget {
 public:
  AccessibleDialog(AccessibilityBridge& bridge, ModelWindow* window);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  std::vector<QAccessibleInterface*> Children() const;

  AccessibilityBridge& m_bridge;
  HWND m_handle;
};

}  // namespace desktop
