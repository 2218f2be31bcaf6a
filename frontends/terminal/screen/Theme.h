#pragma once

#include <cstdint>

#include "frontends/terminal/screen/CellGrid.h"

namespace terminal {

// How many colours the terminal shows. None for a monochrome terminal and wherever NO_COLOR is
// set: the layout then speaks through attributes alone.
enum class ColorDepth { None, Eight, Sixteen, Full };

// The window's colours: grey faces and white fields for a light terminal, their dark
// counterparts for a dark one. Without colours both look alike.
enum class Palette { Light, Dark };

// What a cell looks like on this terminal: colours as palette indexes (-1 for the terminal's own),
// and attributes.
struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool dim = false;
  friend bool operator==(const Look&, const Look&) = default;
};

Look LookOf(const Cell& cell, ColorDepth depth, Palette palette = Palette::Light);

// The nearest palette index to a colour (0xRRGGBB) at the depth; -1 without colours. The 256
// colour palette is taken from its fixed part (16 to 255), which colour schemes leave alone.
int PaletteIndex(std::uint32_t rgb, ColorDepth depth);

// What a picture cell shows without colours: a shade by its brightness.
const char* ShadeOf(const Cell& cell, Charset charset);

}  // namespace terminal
