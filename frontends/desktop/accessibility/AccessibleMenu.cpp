/*
 * Presents the model's open menu and its items to accessibility clients. Neither the menu object
 * nor an item object keeps a copy: answers come from ReadOpenMenu at the time of the question, so
 * the same menu object serves one menu after another. The menu finds its window and parent through
 * the menu's owner, while items go through the bridge's menu object for theirs. With no menu open,
 * the menu has no children and an empty frame.
 */
#include "frontends/desktop/accessibility/AccessibleMenu.h"

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/paint/PaintContext.h"
#include "platform/core/WindowSystem.h"

namespace desktop {

namespace view = platform::view;

QWindow* AccessibleMenu::window() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  return menu ? m_bridge.WindowOf(menu->owner) : nullptr;
}

QAccessibleInterface* AccessibleMenu::parent() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  // The parent is the top-level window above the owner, not the owner itself, which may be a
  // control inside it.
  return menu ? m_bridge.InterfaceFor(platform::WindowSystem::the().TopLevelOf(menu->owner)) : nullptr;
}

QAccessibleInterface* AccessibleMenu::child(int index) const {
  return index >= 0 && index < childCount() ? m_bridge.MenuItemFor(index) : nullptr;
}

int AccessibleMenu::childCount() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  return menu ? static_cast<int>(menu->items.size()) : 0;
}

int AccessibleMenu::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const AccessibleMenuItem*>(child);
  // An item left from a longer menu is no child of this one: index 6 gives -1 when 4 items are
  // open.
  return item && item->Index() < childCount() ? item->Index() : -1;
}

QAccessibleInterface* AccessibleMenu::childAt(int x, int y) const {
  for (int i = 0; i < childCount(); ++i) {
    if (child(i)->rect().contains(x, y)) return child(i);
  }
  return nullptr;
}

QAccessibleInterface* AccessibleMenu::focusChild() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  // A negative highlight means that no item is highlighted, and so none has the focus.
  return menu && menu->highlight >= 0 ? child(menu->highlight) : nullptr;
}

QRect AccessibleMenu::rect() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  return menu ? ToQRect(menu->frame) : QRect();
}

QAccessible::State AccessibleMenu::state() const {
  QAccessible::State state;
  // The object stays valid when the menu closes and reports itself invisible instead.
  state.invisible = !view::ReadOpenMenu().has_value();
  return state;
}

// An item is known by its index alone, so after another menu opens the same object answers for
// whatever stands at that index there, or for nothing if that menu is shorter.
std::optional<view::MenuItemView> AccessibleMenuItem::Item() const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  if (!menu || m_index >= static_cast<int>(menu->items.size())) return std::nullopt;
  return menu->items[static_cast<std::size_t>(m_index)];
}

bool AccessibleMenuItem::isValid() const { return Item().has_value(); }

QWindow* AccessibleMenuItem::window() const { return m_bridge.Menu()->window(); }

QAccessibleInterface* AccessibleMenuItem::parent() const { return m_bridge.Menu(); }

QString AccessibleMenuItem::text(QAccessible::Text kind) const {
  std::optional<view::MenuItemView> item = Item();
  return kind == QAccessible::Name && item ? ModelText(item->label.text) : QString();
}

QRect AccessibleMenuItem::rect() const {
  std::optional<view::MenuItemView> item = Item();
  return item ? ToQRect(item->rect) : QRect();
}

QAccessible::Role AccessibleMenuItem::role() const {
  std::optional<view::MenuItemView> item = Item();
  return item && item->separator ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
  QAccessible::State state;
  std::optional<view::MenuItemView> item = Item();
  if (!item) {
    state.invalid = true;
    return state;
  }
  state.disabled = item->grayed;
  // Only an item that is checked now is reported as checkable.
  state.checkable = item->checked;
  state.checked = item->checked;
  state.focusable = !item->separator;
  // The highlight stands for both focus and selection.
  state.focused = item->highlighted;
  state.selected = item->highlighted;
  return state;
}

}  // namespace desktop
