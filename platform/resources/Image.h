#pragma once

#include <cstdint>
#include <span>

// The resource format, which the window system reads and a program's data is written in.
// Pictures: icons by number, bitmaps by name.
namespace resources {

struct PaletteEntry {
  char letter;
  std::uint32_t rgb;  // 0x00RRGGBB, or kTransparent
};

// A pixel that shows what lies beneath.
inline constexpr std::uint32_t kTransparent = 0xFF000000;

// Row y of the picture is rows[y]; its character x names the palette entry of pixel (x, y).
struct Image {
  int width;
  int height;
  int colors;  // the colour depth the picture was made for: 16 or 256
  std::span<const PaletteEntry> palette;
  std::span<const char* const> rows;
};

// An icon holds the same picture in several sizes, the largest first.
struct Icon {
  std::span<const Image> images;
};

}  // namespace resources
