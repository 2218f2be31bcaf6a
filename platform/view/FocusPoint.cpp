/*
 * Turns the keyboard's focus into one point on the screen. An open menu is read first and wins
 * over the focused window. Otherwise the focused window is read as a button, a combo box and a
 * list box in turn, and the helper for the kind that answers works out the point from that view's
 * rectangles.
 */
#include "platform/view/FocusPoint.h"

#include <algorithm>

#include "platform/controls/ControlSupport.h"
#include "platform/core/WindowSystem.h"
#include "platform/view/ControlViews.h"
#include "platform/view/MenuView.h"

namespace platform::view {
namespace {

POINT TopLeft(const RECT& rect) { return {rect.left, rect.top}; }

// The highlighted item, or the first that is not a separator while none is.
const MenuItemView* FocusedItem(const MenuView& menu) {
  // A highlight of -1, or one past the end, falls through to the search below.
  if (menu.highlight >= 0 && menu.highlight < static_cast<int>(menu.items.size()))
    return &menu.items[static_cast<std::size_t>(menu.highlight)];
  auto first =
      std::find_if(menu.items.begin(), menu.items.end(), [](const MenuItemView& item) { return !item.separator; });
  return first != menu.items.end() ? &*first : nullptr;
}

// The menu's layout leaves an average character of room before each item's text.
POINT MenuPoint(const MenuView& menu) {
  const MenuItemView* item = FocusedItem(menu);
  if (!item) return TopLeft(menu.frame);
  WindowSystem& system = WindowSystem::the();
  int lineHeight = std::max(1, system.Measurer().LineHeight(menu.font));
  // The text line is centred in the item's height: a line of 16 in an item of 20 starts 2 below
  // its top.
  return {item->rect.left + system.Metrics().dialogBaseUnits.cx,
          item->rect.top + (RectHeight(item->rect) - lineHeight) / 2};
}

// A label is centred in its button both ways; one wider than the button still starts inside it.
POINT ButtonPoint(const Window& window, const ButtonView& button) {
  if (button.kind == ButtonKind::OwnerDraw) return TopLeft(button.rect);
  // A label of 80 in a button from 100 to 160 gives 100 + (60 - 80) / 2 = 90, which the clamp
  // below brings back to 100.
  int left = button.rect.left + (RectWidth(button.rect) - TextWidth(window, button.label.text)) / 2;
  int top = button.rect.top + (RectHeight(button.rect) - LineHeight(window)) / 2;
  // std::clamp needs an upper bound no lower than the lower one; the inner max ensures that for a
  // button of no width.
  return {std::clamp(left, button.rect.left, std::max(button.rect.left, button.rect.right - 1)),
          std::max(top, button.rect.top)};
}

POINT ComboBoxPoint(const ComboBoxView& combo) {
  if (combo.edit) return combo.edit->caretPoint;
  // When no shown row is selected, the point falls back to the closed box's text.
  for (const ListRow& row : combo.listRows) {
    if (row.selected) return TopLeft(row.rect);
  }
  return TopLeft(combo.textRect);
}

POINT ListBoxPoint(const ListBoxView& list) {
  for (const ListRow& row : list.shown) {
    if (row.caret) return TopLeft(row.rect);
  }
  return TopLeft(list.itemsRect);
}

}  // namespace

std::optional<POINT> FocusPoint() {
  if (std::optional<MenuView> menu = ReadOpenMenu()) return MenuPoint(*menu);
  WindowSystem& system = WindowSystem::the();
  HWND focus = system.Focus();
  const Window* window = system.Find(focus);
  // A null window covers the case of no focus at all, before its visibility is asked.
  if (!window || !system.IsVisible(focus)) return std::nullopt;
  if (std::optional<ButtonView> button = ReadButton(focus)) return ButtonPoint(*window, *button);
  if (std::optional<ComboBoxView> combo = ReadComboBox(focus)) return ComboBoxPoint(*combo);
  if (std::optional<ListBoxView> list = ReadListBox(focus)) return ListBoxPoint(*list);
  return std::nullopt;
}

}  // namespace platform::view
