#pragma once

#include <optional>

#include "frontends/desktop/accessibility/AccessibleModelObject.h"
#include "platform/view/View.h"

namespace desktop {

class AccessibilityBridge;

// What every control of the model is to the desktop's accessibility: an accessible object that
// answers from the view alone, for the window `handle`. The kinds of control add their role,
// name, state and value; nothing here changes the model.
class AccessibleControl : public AccessibleModelObject {
 public:
  AccessibleControl(AccessibilityBridge& bridge, HWND handle) : m_bridge(bridge), m_handle(handle) {}

  HWND Handle() const { return m_handle; }

  bool isValid() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  QAccessible::State state() const override;

 protected:
  // The control's name, as a screen reader says it.
  virtual QString Name() const { return {}; }
  virtual QString Value() const { return {}; }
  std::optional<platform::view::WindowView> View() const { return platform::view::ReadWindow(m_handle); }
  // The text of the label that stands directly before the control, without its "&": what names
  // a combo box or a list.
  QString LabelBefore() const;

  AccessibilityBridge& m_bridge;
  HWND m_handle;
};

}  // namespace desktop
