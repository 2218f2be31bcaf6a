/*
 * Presents a list box and its lines to accessibility clients. The list box hands out line objects
 * through the bridge, and a line holds just its list's handle and its index, reading the list
 * again for its text, place and state. A line object can therefore outlast its line, which is why
 * validity is checked before the line is read.
 */
#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

namespace view = platform::view;

QAccessible::State AccessibleListBox::state() const {
  QAccessible::State state = AccessibleControl::state();
  state.focusable = true;
  if (std::optional<view::ListBoxView> list = view::ReadListBox(m_handle)) {
    state.multiSelectable = list->mode == platform::SelectionMode::Extended;
    state.extSelectable = list->mode == platform::SelectionMode::Extended;
  }
  return state;
}

QAccessibleInterface* AccessibleListBox::child(int index) const {
  // A list that cannot be read counts no children, so every index is refused before the bridge is
  // asked.
  return index >= 0 && index < childCount() ? m_bridge.ItemFor(m_handle, index) : nullptr;
}

int AccessibleListBox::childCount() const {
  std::optional<view::ListBoxView> list = view::ReadListBox(m_handle);
  return list && list->items ? list->items->Count() : 0;
}

int AccessibleListBox::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const AccessibleListItem*>(child);
  // An object of another kind, a line of another list and a line that no longer exists all give
  // -1.
  return item && item->List() == m_handle && item->isValid() ? item->Index() : -1;
}

QAccessibleInterface* AccessibleListBox::focusChild() const {
  std::optional<view::ListBoxView> list = view::ReadListBox(m_handle);
  // The caret's line counts as the focused child only while the list itself has the focus.
  if (!list || !list->focused || list->caret < 0 || list->caret >= childCount()) return nullptr;
  return m_bridge.ItemFor(m_handle, list->caret);
}

bool AccessibleListItem::isValid() const {
  std::optional<view::ListBoxView> list = view::ReadListBox(m_list);
  return list && list->items && list->items->IsValid(m_index);
}

QWindow* AccessibleListItem::window() const { return m_bridge.WindowOf(m_list); }

QAccessibleInterface* AccessibleListItem::parent() const { return m_bridge.InterfaceFor(m_list); }

QString AccessibleListItem::text(QAccessible::Text kind) const {
  if (kind != QAccessible::Name || !isValid()) return {};
  // Reads the list without checking it again, relying on the isValid call just above.
  return ModelText((*view::ReadListBox(m_list)->items)[m_index].text);
}

QRect AccessibleListItem::rect() const {
  std::optional<view::ListBoxView> list = view::ReadListBox(m_list);
  if (!list) return {};
  for (const view::ListRow& row : list->shown) {
    // Only lines now shown have a rectangle; one scrolled out of view gets an empty one.
    if (row.index == m_index) return ToQRect(row.rect);
  }
  return {};
}

QAccessible::State AccessibleListItem::state() const {
  QAccessible::State state;
  std::optional<view::ListBoxView> list = view::ReadListBox(m_list);
  if (!list || !list->items || !list->items->IsValid(m_index)) {
    state.invalid = true;
    return state;
  }
  state.selectable = true;
  state.focusable = true;
  state.selected = (*list->items)[m_index].selected;
  state.focused = list->focused && list->caret == m_index;
  state.offscreen = m_index < list->topIndex || m_index >= list->topIndex + list->rows;
  state.disabled = !list->enabled;
  return state;
}

}  // namespace desktop
