/*
 * Makes, keeps and opens the system menus of top-level windows. GetSystemMenu builds a menu on
 * first request and remembers it by window until it is reverted or the window is destroyed.
 * TrackSystemMenu fetches that menu, grays items to suit the window's state and hands it to
 * TrackMenu.
 */
#include "platform/menus/SystemMenu.h"

#include <unordered_map>

#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/menus/MenuTracking.h"

namespace {

using platform::MenuItem;
using platform::WindowSystem;

// The system menus made so far, by window; a menu goes with its window.
std::unordered_map<HWND, HMENU>& SystemMenus() {
  static std::unordered_map<HWND, HMENU> menus;
  static bool watching = false;
  if (!watching) {
    watching = true;
    // Without this observer, the menu and its entry would outlive the window.
    WindowSystem::the().AddDestroyObserver([](HWND window) {
      auto entry = menus.find(window);
      if (entry == menus.end()) return;
      DestroyMenu(entry->second);
      menus.erase(entry);
    });
  }
  return menus;
}

std::vector<MenuItem> FirstItems(DWORD style) {
  std::vector<MenuItem> items;
  bool minimizes = (style & WS_MINIMIZEBOX) != 0;
  if (minimizes) items.push_back({MF_STRING, SC_RESTORE, "&Restore", nullptr});
  items.push_back({MF_STRING, SC_MOVE, "&Move", nullptr});
  if (minimizes) items.push_back({MF_STRING, SC_MINIMIZE, "Mi&nimize", nullptr});
  items.push_back({MF_SEPARATOR, 0, "", nullptr});
  items.push_back({MF_STRING, SC_CLOSE, "&Close", nullptr});
  return items;
}

}  // namespace

HMENU GetSystemMenu(HWND handle, BOOL revert) {
  platform::Window* window = WindowSystem::the().Find(handle);
  if (!window || window->Parent() != 0 || !window->HasStyle(WS_SYSMENU)) return nullptr;
  auto& menus = SystemMenus();
  auto entry = menus.find(handle);
  // Only drops the current menu; the next call without `revert` builds a fresh one.
  if (revert) {
    if (entry != menus.end()) {
      DestroyMenu(entry->second);
      menus.erase(entry);
    }
    return nullptr;
  }
  // The remembered menu may have been destroyed through its handle. Serial numbers are not reused,
  // so FindMenu then finds nothing, and insert_or_assign replaces the stale entry.
  if (entry == menus.end() || !platform::FindMenu(entry->second))
    entry = menus.insert_or_assign(handle, platform::CreateMenuObject(FirstItems(window->Style()))).first;
  return entry->second;
}

namespace platform {

void TrackSystemMenu(HWND window, MenuOpening opening) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  bool minimized = IsIconic(window) != FALSE;
  // A window without a minimize box has neither item; the calls then return -1, which is ignored.
  EnableMenuItem(menu, SC_RESTORE, minimized ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MINIMIZE, minimized ? MF_GRAYED : MF_ENABLED);
  WindowSystem& system = WindowSystem::the();
  // The bottom-left corner of the icon, or the top-left corner of the client area.
  POINT at =
      minimized ? POINT{system.ScreenRect(window).left, system.ScreenRect(window).bottom} : system.ClientOrigin(window);
  TrackMenu(menu, TPM_LEFTBUTTON, at, window, opening, WM_SYSCOMMAND);
}

}  // namespace platform
