/*
 * Supplies the line and symbol characters for a charset and draws boxes and separators with them
 * through CellGrid::Put, which does the clipping. DrawSeparator expects the frame to be there
 * already, because its tees replace parts of the sides.
 */
#include "frontends/terminal/screen/Glyphs.h"

namespace terminal {

// The tables are static, so the reference stays valid. Their values follow the field order of
// Glyphs and must move with it; any charset but UTF-8 gets the ASCII table.
const Glyphs& GlyphsFor(Charset charset) {
  static const Glyphs kUnicode{
      {"─", "│", "┌", "┐", "└", "┘", "├", "┤"},
      {"═", "║", "╔", "╗", "╚", "╝", "╟", "╢"},
      "▲", "▼", "◀", "▶", "░", "█", "▬", "▀", "✓",
  };
  static const Glyphs kAscii{
      {"-", "|", "+", "+", "+", "+", "+", "+"},
      {"=", "|", "+", "+", "+", "+", "+", "+"},
      "^", "v", "<", ">", ":", "#", "-", " ", "*",
  };
  return charset == Charset::Utf8 ? kUnicode : kAscii;
}

void DrawBox(CellGrid& grid, RECT rect, Line line, Tone tone, RECT clip) {
  // Below two columns or rows, opposite sides would fall on the same cells.
  if (RectWidth(rect) < 2 || RectHeight(rect) < 2) return;
  const Glyphs::Box& box = line == Line::Double ? GlyphsFor(grid.GetCharset()).doubled : GlyphsFor(grid.GetCharset()).single;
  int right = rect.right - 1;
  int bottom = rect.bottom - 1;
  for (int x = rect.left + 1; x < right; ++x) {
    grid.Put({x, rect.top}, box.horizontal, tone, clip);
    grid.Put({x, bottom}, box.horizontal, tone, clip);
  }
  for (int y = rect.top + 1; y < bottom; ++y) {
    grid.Put({rect.left, y}, box.vertical, tone, clip);
    grid.Put({right, y}, box.vertical, tone, clip);
  }
  grid.Put({rect.left, rect.top}, box.topLeft, tone, clip);
  grid.Put({right, rect.top}, box.topRight, tone, clip);
  grid.Put({rect.left, bottom}, box.bottomLeft, tone, clip);
  grid.Put({right, bottom}, box.bottomRight, tone, clip);
}

void DrawSeparator(CellGrid& grid, RECT rect, int y, Tone tone, RECT clip) {
  const Glyphs::Box& box = GlyphsFor(grid.GetCharset()).single;
  // Leaves out both end columns, which get the tees; the clip must include the frame's sides for
  // those to show.
  for (int x = rect.left + 1; x < rect.right - 1; ++x) grid.Put({x, y}, box.horizontal, tone, clip);
  grid.Put({rect.left, y}, box.teeLeft, tone, clip);
  grid.Put({rect.right - 1, y}, box.teeRight, tone, clip);
}

}  // namespace terminal
