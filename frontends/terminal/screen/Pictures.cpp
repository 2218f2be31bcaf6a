/*
 * Scales a palette picture down to cells of two colours each. DrawPicture turns the palette into a
 * table indexed by letter, then has BlockColor average the pixels behind each half of a cell.
 */
#include "frontends/terminal/screen/Pictures.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frontends/terminal/screen/Glyphs.h"

namespace terminal {
namespace {

// The average colour of the pixels in a block, transparent ones showing the background.
std::uint32_t BlockColor(const resources::Image& image, const std::array<std::uint32_t, 256>& colors, int left,
                         int top, int width, int height, std::uint32_t background) {
  unsigned red = 0;
  unsigned green = 0;
  unsigned blue = 0;
  unsigned count = 0;
  for (int y = top; y < std::min(top + height, image.height); ++y) {
    const char* row = image.rows[static_cast<std::size_t>(y)];
    // A row may be shorter than the image's width; its missing pixels are not counted.
    int rowLength = static_cast<int>(std::strlen(row));
    for (int x = left; x < std::min({left + width, image.width, rowLength}); ++x) {
      std::uint32_t color = colors[static_cast<unsigned char>(row[x])];
      if (color == resources::kTransparent) color = background;
      red += (color >> 16) & 0xFF;
      green += (color >> 8) & 0xFF;
      blue += color & 0xFF;
      ++count;
    }
  }
  // A block wholly outside the pixels shows the background, which also avoids dividing by zero.
  // Otherwise each channel is averaged alone: 0xFF0000 with 0x0000FF gives 0x7F007F.
  if (count == 0) return background;
  return ((red / count) << 16) | ((green / count) << 8) | (blue / count);
}

}  // namespace

void DrawPicture(CellGrid& grid, POINT at, const resources::Image& image, SIZE pixelsPerCell, std::uint32_t background,
                 RECT clip) {
  std::array<std::uint32_t, 256> colors;
  // A letter without a palette entry thus counts as transparent.
  colors.fill(resources::kTransparent);
  for (const auto& entry : image.palette) colors[static_cast<unsigned char>(entry.letter)] = entry.rgb;
  // At least one pixel per cell, as both sizes are divisors below.
  int cellWidth = std::max(1, static_cast<int>(pixelsPerCell.cx));
  int cellHeight = std::max(1, static_cast<int>(pixelsPerCell.cy));
  // The upper half gets the odd row: 5 pixel rows split into 3 and 2.
  int upper = (cellHeight + 1) / 2;
  // Rounded up so that a partial last cell is drawn: 32 pixels at 5 per cell take 7 columns.
  int columns = (image.width + cellWidth - 1) / cellWidth;
  int rows = (image.height + cellHeight - 1) / cellHeight;
  const char* half = GlyphsFor(grid.GetCharset()).upperHalf;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      POINT cell{at.x + column, at.y + row};
      grid.Put(cell, half, Tone::Picture, clip);
      if (!PtInRect(Intersect(clip, grid.Bounds()), cell)) continue;
      int left = column * cellWidth;
      int top = row * cellHeight;
      Cell& drawn = grid.At(cell.x, cell.y);
      drawn.top = BlockColor(image, colors, left, top, cellWidth, upper, background);
      // With one pixel row per cell nothing is left for the lower half, so it repeats the upper
      // colour.
      drawn.bottom = cellHeight > 1 ? BlockColor(image, colors, left, top + upper, cellWidth, cellHeight - upper, background)
                                    : drawn.top;
    }
  }
}

}  // namespace terminal
