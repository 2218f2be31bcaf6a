#pragma once

#include <optional>
#include <vector>

#include "platform/menus/MenuTracking.h"
#include "platform/text/Label.h"

namespace platform::view {

struct MenuItemView {
  UINT id = 0;
  Label label;
  RECT rect;
  bool separator = false;   // drawn as a line across the item's rectangle
  bool grayed = false;      // shown, but it gives no command
  bool highlighted = false;
  bool checked = false;     // a choice that is on: a check mark before the text
};

// The menu that is open, drawn above every window (see Overlays in View.h).
struct MenuView {
  HWND owner = 0;
  bool systemMenu = false;  // the owner's system menu rather than a pop-up of the program's
  RECT frame;
  FontDescription font;
  std::vector<MenuItemView> items;
  int highlight = -1;
};

// Nothing while no menu is open.
std::optional<MenuView> ReadOpenMenu();

}  // namespace platform::view
