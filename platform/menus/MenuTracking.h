#pragma once

#include <string>
#include <vector>

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Geometry.h"
#include "platform/base/Messages.h"
#include "platform/menus/Menu.h"

// TrackPopupMenu flags: which mouse buttons choose an item. Escape, or a click outside the menu
// with any button, closes it without a command.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;  // the right button chooses as well

// Shows the pop-up with its top-left corner at the screen point (moved as far as it must be to
// stay on the screen) and runs its modal loop until the user chooses an item or closes it. The
// chosen item's command is posted to `owner` as WM_COMMAND with the item's id. The keys: Up and
// Down (over separators, round the ends), Enter, Escape and the items' mnemonics. FALSE when the
// menu or the owner does not exist, or a menu is open already. `reserved` and `rect` are not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

namespace platform {

// An item of the open menu as it is drawn.
struct OpenMenuItem {
  UINT flags = MF_STRING;
  UINT id = 0;
  std::string text;  // "&" marks the mnemonic
  RECT rect;         // on the screen, inside the menu's frame

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsGrayed() const { return (flags & MF_GRAYED) != 0; }
  bool IsChecked() const { return (flags & MF_CHECKED) != 0; }
  // A pop-up item inside an open menu does not open its own: like a grayed one, it is shown and
  // may be highlighted, but gives no command.
  bool IsChoosable() const { return !IsSeparator() && !IsGrayed() && (flags & MF_POPUP) == 0; }
};

// The menu that is open, as a front end draws it over every window: its frame, its items in the
// owner's font, and the highlighted item.
struct OpenMenu {
  HMENU menu = nullptr;
  HWND owner = 0;
  RECT frame;  // on the screen
  FontDescription font;
  std::vector<OpenMenuItem> items;
  int highlight = -1;  // no item
};

// nullptr while no menu is open.
const OpenMenu* CurrentMenu();

enum class MenuOpening { Mouse, Keyboard };

// The menu loop behind TrackPopupMenu and the system menu: the chosen command goes to the owner as
// `commandMessage`. Opened from the keyboard, the menu starts with its first item highlighted.
BOOL TrackMenu(HMENU menu, UINT flags, POINT at, HWND owner, MenuOpening opening, UINT commandMessage);

}  // namespace platform
