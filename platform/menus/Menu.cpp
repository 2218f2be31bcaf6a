/*
 * Keeps the live menus in one table keyed by handle, and creates, finds, edits and destroys them
 * through it. Handles are counter values and not addresses, so they must never be dereferenced,
 * and a destroyed one is simply no longer found. A popup is a menu with its own handle, held by an
 * item of its parent and destroyed along with that parent.
 */
#include "platform/menus/Menu.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/resources/ResourceRegistry.h"

namespace {

using platform::Menu;
using platform::MenuItem;

std::unordered_map<HMENU, std::unique_ptr<Menu>>& LiveMenus() {
  static std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
  return menus;
}

Menu* FindLiveMenu(HMENU handle) {
  auto entry = LiveMenus().find(handle);
  return entry == LiveMenus().end() ? nullptr : entry->second.get();
}

HMENU FromTemplate(std::span<const resources::MenuItemTemplate> items) {
  std::vector<MenuItem> made;
  for (const auto& item : items) {
    // The recursion registers a popup before the menu that holds it, so the item stores a finished
    // handle.
    made.push_back({item.flags, item.id, item.text ? item.text : "",
                    (item.flags & MF_POPUP) != 0 ? FromTemplate(item.popup) : nullptr});
  }
  return platform::CreateMenuObject(std::move(made));
}

}  // namespace

namespace platform {

HMENU CreateMenuObject(std::vector<MenuItem> items) {
  static std::uintptr_t lastHandle = 0;
  // Counting starts at 1, so no menu gets the null handle, and numbers are not reused, so a stale
  // handle cannot name a newer menu.
  HMENU handle = reinterpret_cast<HMENU>(++lastHandle);
  LiveMenus().emplace(handle, std::make_unique<Menu>(Menu{std::move(items)}));
  return handle;
}

const Menu* FindMenu(HMENU menu) { return FindLiveMenu(menu); }

}  // namespace platform

HMENU LoadMenu(UINT id) {
  const resources::MenuTemplate* menu = platform::FindMenuTemplate(id);
  return menu ? FromTemplate(menu->items) : nullptr;
}

HMENU GetSubMenu(HMENU handle, int position) {
  const Menu* menu = FindLiveMenu(handle);
  if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return nullptr;
  // Also nullptr for an item that opens no popup.
  return menu->items[static_cast<std::size_t>(position)].popup;
}

BOOL DestroyMenu(HMENU handle) {
  auto entry = LiveMenus().find(handle);
  if (entry == LiveMenus().end()) return FALSE;
  // Moved out of the table first, so the items stay valid while the recursion erases other
  // entries. Null popup handles find nothing and end it.
  std::unique_ptr<Menu> menu = std::move(entry->second);
  LiveMenus().erase(entry);
  for (const MenuItem& item : menu->items) DestroyMenu(item.popup);
  return TRUE;
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT id, LPCSTR text) {
  Menu* menu = FindLiveMenu(handle);
  if (!menu || (flags & MF_POPUP)) return FALSE;
  if (flags & MF_SEPARATOR)
    menu->items.push_back({MF_SEPARATOR, 0, "", nullptr});
  else
    menu->items.push_back({flags, id, text ? text : "", nullptr});
  return TRUE;
}

int EnableMenuItem(HMENU handle, UINT id, UINT enable) {
  Menu* menu = FindLiveMenu(handle);
  if (!menu) return -1;
  for (MenuItem& item : menu->items) {
    // Only this menu's own items are searched, not those inside its popups, and the first match is
    // the one changed.
    if (item.IsSeparator() || item.popup || item.id != id) continue;
    // The old bit is the result: 0 means the item was enabled, while -1 is kept for an item not
    // found.
    int previous = static_cast<int>(item.flags & MF_GRAYED);
    item.flags = (item.flags & ~static_cast<UINT>(MF_GRAYED)) | (enable & MF_GRAYED);
    return previous;
  }
  return -1;
}

int CheckMenuItem(HMENU handle, UINT id, UINT check) {
  Menu* menu = FindLiveMenu(handle);
  if (!menu) return -1;
  for (MenuItem& item : menu->items) {
    if (item.IsSeparator() || item.popup || item.id != id) continue;
    int previous = static_cast<int>(item.flags & MF_CHECKED);
    // Replaces the check bit alone, so a grayed item stays grayed.
    item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return previous;
  }
  return -1;
}
