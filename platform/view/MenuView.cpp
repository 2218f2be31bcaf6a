/*
 * Turns the tracked open menu into a self-contained copy for drawing, parsing each item's marked
 * text into a label.
 */
#include "platform/view/MenuView.h"

#include "platform/menus/SystemMenu.h"

namespace platform::view {

std::optional<MenuView> ReadOpenMenu() {
  const OpenMenu* open = CurrentMenu();
  if (!open) return std::nullopt;
  MenuView view;
  view.owner = open->owner;
  // FALSE asks for the owner's current system menu; TRUE would reset it to the default.
  view.systemMenu = GetSystemMenu(open->owner, FALSE) == open->menu;
  view.frame = open->frame;
  view.font = open->font;
  view.highlight = open->highlight;
  for (std::size_t index = 0; index < open->items.size(); ++index) {
    const OpenMenuItem& item = open->items[index];
    // Values follow MenuItemView's field order; swapped flags would still compile. A highlight of
    // -1 matches no index.
    view.items.push_back({item.id, ParseLabel(item.text), item.rect, item.IsSeparator(), item.IsGrayed(),
                          static_cast<int>(index) == open->highlight, item.IsChecked()});
  }
  return view;
}

}  // namespace platform::view
