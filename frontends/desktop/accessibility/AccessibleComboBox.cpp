/*
 * Presents a combo box in one of two shapes, chosen at each call by whether the view has an edit
 * field. With one, that field is the only child and carries the text interface; without one, there
 * are no children and the combo box itself offers its shown text.
 */
#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

namespace view = platform::view;

QAccessible::State AccessibleComboBox::state() const {
  QAccessible::State state = AccessibleControl::state();
  state.focusable = true;
  state.hasPopup = true;
  if (std::optional<view::ComboBoxView> combo = view::ReadComboBox(m_handle)) {
    state.expandable = true;
    state.expanded = combo->dropped;
    state.collapsed = !combo->dropped;
    state.editable = combo->edit.has_value();
  }
  return state;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
  return index == 0 && childCount() == 1 ? m_bridge.EditFieldOf(m_handle) : nullptr;
}

int AccessibleComboBox::childCount() const {
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(m_handle);
  return combo && combo->edit ? 1 : 0;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
  // The null check comes first: were the bridge to return nullptr for the field, a null child
  // would otherwise match it and get index 0.
  return child && child == m_bridge.EditFieldOf(m_handle) ? 0 : -1;
}

QAccessibleInterface* AccessibleComboBox::focusChild() const {
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(m_handle);
  return combo && combo->focused && combo->edit ? m_bridge.EditFieldOf(m_handle) : nullptr;
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type) {
  if (type != QAccessible::TextInterface || childCount() != 0) return nullptr;
  return static_cast<QAccessibleTextInterface*>(this);
}

QString AccessibleComboBox::text(int start, int end) const {
  QString all = Value();
  // A negative or too large end means the end of the text. It is settled before start, which is
  // clamped to it: for "Large", (1, -1) gives "arge" and (9, 3) gives an empty string.
  if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
  start = std::clamp(start, 0, end);
  return all.mid(start, end - start);
}

QString AccessibleComboBox::attributes(int offset, int* start, int* end) const {
  *start = *end = offset;
  return {};
}

QString AccessibleComboBox::Value() const {
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(m_handle);
  if (!combo) return {};
  return ModelText(combo->edit ? combo->edit->text : combo->shownText);
}

}  // namespace desktop
