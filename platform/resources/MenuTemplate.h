#pragma once

#include <cstdint>
#include <span>

// The resource format, which the window system reads and a program's data is written in.
// Menus as the resources keep them: items in order, a pop-up item holding the items of the menu
// it opens.
namespace resources {

// Flags of an item. A plain item is a string that gives its command when it is chosen.
inline constexpr std::uint16_t MF_STRING = 0x0000;
inline constexpr std::uint16_t MF_ENABLED = 0x0000;
inline constexpr std::uint16_t MF_GRAYED = 0x0001;     // shown, but it cannot be chosen
inline constexpr std::uint16_t MF_UNCHECKED = 0x0000;
inline constexpr std::uint16_t MF_CHECKED = 0x0008;    // a choice that is on, shown with a check mark
inline constexpr std::uint16_t MF_POPUP = 0x0010;      // opens a menu of its own
inline constexpr std::uint16_t MF_SEPARATOR = 0x0800;  // a line between groups of items

struct MenuItemTemplate {
  std::uint16_t flags;
  std::uint16_t id;  // the command; 0 for a separator or a pop-up
  const char* text;  // "&" marks the mnemonic
  std::span<const MenuItemTemplate> popup = {};
};

struct MenuTemplate {
  std::span<const MenuItemTemplate> items;
};

}  // namespace resources
