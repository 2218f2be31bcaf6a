/*
 * Answers for a push button by reading it again from the model's view at each question, so role,
 * name and state follow the model without any notice. An owner-drawn button is told as a graphic
 * that cannot take the focus. A press goes to the bridge as a click.
 */
#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

QAccessible::Role AccessibleButton::role() const {
  std::optional<platform::view::ButtonView> button = platform::view::ReadButton(m_handle);
  return button && button->kind == platform::ButtonKind::OwnerDraw ? QAccessible::Graphic : QAccessible::Button;
}

QString AccessibleButton::Name() const {
  std::optional<platform::view::ButtonView> button = platform::view::ReadButton(m_handle);
  return button ? ModelText(button->label.text) : QString();
}

QAccessible::State AccessibleButton::state() const {
  QAccessible::State state = AccessibleControl::state();
  if (std::optional<platform::view::ButtonView> button = platform::view::ReadButton(m_handle)) {
    state.focusable = button->kind != platform::ButtonKind::OwnerDraw;
    state.defaultButton = button->isDefault;
    state.pressed = button->pressed;
  }
  return state;
}

void* AccessibleButton::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the conversion to void*: with two base classes, `this` itself need
  // not be the address of the action interface.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList AccessibleButton::actionNames() const {
  return state().disabled ? QStringList() : QStringList{pressAction()};
}

// The state is read again here, because the button may have been disabled since the client asked
// for the action names.
void AccessibleButton::doAction(const QString& action) {
  if (action == pressAction() && !state().disabled) m_bridge.Click(m_handle);
}

}  // namespace desktop
