#include "frontends/terminal/render/OverlayPainter.h"

#include "frontends/terminal/render/ControlPainter.h"
#include "frontends/terminal/screen/Glyphs.h"

namespace terminal {

void PaintDroppedList(PaintContext& context, const platform::view::ComboBoxView& combo) {
  CellGrid& grid = context.grid;
  RECT clip = grid.Bounds();
  grid.Fill(combo.listRect, Tone::Field, clip);
  RECT inside = Intersect(clip, combo.listRect);
  for (const platform::view::ListRow& row : combo.listRows) PaintListRow(grid, row, Tone::Field, false, inside);
}

// A framed column of items: the highlighted one in the selection's colours, a grayed one greyed,
// a checked one with its mark in the column before the text, separators as lines that meet the
// frame.
void PaintMenu(PaintContext& context, const platform::view::MenuView& menu) {
  CellGrid& grid = context.grid;
  RECT clip = grid.Bounds();
  grid.Fill(menu.frame, Tone::Face, clip);
  DrawBox(grid, menu.frame, Line::Single, Tone::Face, clip);
  RECT inside{menu.frame.left + 1, menu.frame.top + 1, menu.frame.right - 1, menu.frame.bottom - 1};
  for (const platform::view::MenuItemView& item : menu.items) {
    if (item.separator) {
      DrawSeparator(grid, {menu.frame.left, item.rect.top, menu.frame.right, item.rect.bottom}, item.rect.top,
                    Tone::Face, clip);
      continue;
    }
    Tone tone = item.highlighted ? Tone::Selected : item.grayed ? Tone::Disabled : Tone::Face;
    RECT rect = Intersect(item.rect, inside);
    grid.Fill(rect, tone, clip);
    int row = item.rect.top + (RectHeight(item.rect) - 1) / 2;
    if (item.checked) grid.Put({rect.left, row}, GlyphsFor(grid.GetCharset()).checkMark, tone, rect);
    grid.Text({rect.left + 1, row}, item.label.text, tone, rect, item.label.mnemonic);
  }
}

}  // namespace terminal
