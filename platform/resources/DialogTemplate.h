#pragma once

#include <cstdint>
#include <span>

// The resource format, which the window system reads and a program's data is written in.
// The layout of a dialog as the resources keep it: positions and sizes in dialog units (a
// quarter of the font's average character width across, an eighth of its height down), styles
// as the window system's style words.
namespace resources {

enum class ControlClass { Static, Button, ComboBox, ListBox };

struct ControlTemplate {
  ControlClass controlClass;
  int id;  // -1 for a control that nothing refers to
  const char* text;
  short x;
  short y;
  short cx;  // a combo box's height includes its dropped list
  short cy;
  std::uint32_t style;
  unsigned icon = 0;                         // the picture of an icon static
  std::span<const char* const> items = {};  // the first items of a list, in order
};

struct DialogTemplate {
  std::uint32_t style;
  short x;
  short y;
  short cx;
  short cy;
  const char* caption;
  short pointSize;
  const char* faceName;
  std::span<const ControlTemplate> controls;  // in tab order
};

}  // namespace resources
