#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/resources/MenuTemplate.h"

// A menu is named by a serial number that is never given out twice, so a handle kept after its
// menu is destroyed names no menu at all instead of a newer one. nullptr is no menu.
struct MenuTag;
using HMENU = const MenuTag*;

using resources::MF_CHECKED;
using resources::MF_ENABLED;
using resources::MF_GRAYED;
using resources::MF_POPUP;
using resources::MF_SEPARATOR;
using resources::MF_STRING;
using resources::MF_UNCHECKED;

// nullptr when the resources hold no such menu.
HMENU LoadMenu(UINT id);
// The pop-up that the item at `position` opens; nullptr for any other item.
HMENU GetSubMenu(HMENU menu, int position);
// Destroys the menu with the pop-ups it holds.
BOOL DestroyMenu(HMENU menu);
// Adds a separator (MF_SEPARATOR) or a string item with its command at the end. Pop-ups come only
// from the resources: MF_POPUP is refused.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
// MF_GRAYED or MF_ENABLED for the item with command `id`; returns its previous state, -1 when the
// menu has no such item.
int EnableMenuItem(HMENU menu, UINT id, UINT enable);
// MF_CHECKED or MF_UNCHECKED for the item with command `id`; returns its previous state, -1 when the
// menu has no such item.
int CheckMenuItem(HMENU menu, UINT id, UINT check);

namespace platform {

struct MenuItem {
  UINT flags = MF_STRING;
  UINT id = 0;
  std::string text;  // "&" marks the mnemonic
  HMENU popup = nullptr;

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsGrayed() const { return (flags & MF_GRAYED) != 0; }
  bool IsChecked() const { return (flags & MF_CHECKED) != 0; }
};

struct Menu {
  std::vector<MenuItem> items;
};

// A new menu that owns the pop-ups its items name.
HMENU CreateMenuObject(std::vector<MenuItem> items);
// nullptr for a handle that names no live menu.
const Menu* FindMenu(HMENU menu);

}  // namespace platform
