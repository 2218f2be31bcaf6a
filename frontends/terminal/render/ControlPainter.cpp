/*
 * Paints the views of buttons, labels, combo boxes, scroll bars and lists into the cell grid. Each
 * painter narrows the caller's clip to the control and works from background to detail, so later
 * cells cover earlier ones and the order of calls matters. PaintListBox builds on PaintListRow and
 * PaintScrollBar, giving them clips that keep rows and bars within their areas. Tones carry the
 * state: disabled, selected or plain.
 */
#include "frontends/terminal/render/ControlPainter.h"

#include <algorithm>

#include "frontends/terminal/screen/Glyphs.h"

namespace terminal {

using platform::view::ButtonView;
using platform::view::ComboBoxView;
using platform::view::ListBoxView;
using platform::view::ListRow;
using platform::view::ScrollBarView;
using platform::view::StaticView;

// A push button is its label between brackets on its middle row. The default button is bold; the
// focused one shows its label highlighted; a pressed one is highlighted whole.
void PaintButton(PaintContext& context, const ButtonView& button, RECT clip) {
  CellGrid& grid = context.grid;
  RECT inside = Intersect(clip, button.rect);
  // The picture is the whole button here: no brackets, label or focus highlight are added.
  if (button.kind == platform::ButtonKind::OwnerDraw) {
    PaintBitmap(context, {button.rect.left, button.rect.top}, button.picture, inside);
    return;
  }
  // Disabled wins over pressed, so a disabled button is never highlighted.
  Tone tone = !button.enabled ? Tone::Disabled : button.pressed ? Tone::Selected : Tone::Face;
  std::uint8_t marks = button.isDefault ? kBold : kNoMark;
  grid.Fill(button.rect, tone, inside);
  // An even height has no middle row and takes the upper one: height 3 gives the second row,
  // height 2 the first.
  int row = button.rect.top + (RectHeight(button.rect) - 1) / 2;
  grid.Put({button.rect.left, row}, "[", tone, inside, marks);
  grid.Put({button.rect.right - 1, row}, "]", tone, inside, marks);
  int width = DisplayWidth(button.label.text, grid.GetCharset());
  // A label of 4 cells in a button of 10 starts 3 cells in. One wider than the button gets a
  // negative offset, and labelClip cuts both of its ends.
  int left = button.rect.left + (RectWidth(button.rect) - width) / 2;
  RECT label{left, row, left + width, row + 1};
  if (button.focused && button.enabled) {
    // The highlight reaches one cell past the label on each side; its clip leaves out the first
    // and last column, so the brackets survive.
    label = {left - 1, row, left + width + 1, row + 1};
    grid.Fill(label, Tone::Selected, Intersect(inside, {button.rect.left + 1, row, button.rect.right - 1, row + 1}));
  }
  Tone labelTone = button.focused && button.enabled ? Tone::Selected : tone;
  RECT labelClip = Intersect(inside, {button.rect.left + 1, row, button.rect.right - 1, row + 1});
  grid.Text({left, row}, button.label.text, labelTone, labelClip, button.label.mnemonic);
  // Text takes no marks for the whole label, so bold is added once the characters are in place.
  if (marks) grid.Mark({left, row, left + width, row + 1}, marks, labelClip);
}

void PaintStatic(PaintContext& context, const StaticView& label, RECT clip) {
  CellGrid& grid = context.grid;
  RECT inside = Intersect(clip, label.rect);
  switch (label.kind) {
    case platform::StaticKind::Icon:
      PaintIcon(context, {label.rect.left, label.rect.top}, label.icon, clip);
      return;
    case platform::StaticKind::Frame: {
      // A frame too flat for a box is a rule.
      if (RectHeight(label.rect) >= 2) {
        DrawBox(grid, label.rect, Line::Single, Tone::Face, clip);
        return;
      }
      const char* rule = GlyphsFor(grid.GetCharset()).single.horizontal;
      for (int x = label.rect.left; x < label.rect.right; ++x) grid.Put({x, label.rect.top}, rule, Tone::Face, clip);
      return;
    }
    case platform::StaticKind::Text:
      break;
  }
  // The lines arrive already laid out, each with its own rectangle, so nothing is wrapped or
  // aligned here.
  Tone tone = label.enabled ? Tone::Face : Tone::Disabled;
  for (const platform::view::ShownLine& line : label.lines)
    grid.Text({line.rect.left, line.rect.top}, line.text, tone, inside, line.mnemonic);
}

void PaintComboBox(PaintContext& context, const ComboBoxView& combo, RECT clip) {
  CellGrid& grid = context.grid;
  RECT inside = Intersect(clip, combo.rect);
  Tone field = combo.enabled ? Tone::Field : Tone::Disabled;
  grid.Fill(combo.textRect, field, inside);
  RECT textClip = Intersect(inside, combo.textRect);
  if (combo.edit) {
    const platform::view::EditView& edit = *combo.edit;
    // The limit matters because substr throws when its start is past the end of the text.
    std::string_view shown = std::string_view(edit.text).substr(std::min(edit.firstVisible, edit.text.size()));
    // The selection is moved to count from the first visible byte: with firstVisible 5, a
    // selection from 3 to 9 becomes 0 to 4.
    std::size_t start = edit.focused ? std::max(edit.selectionStart, edit.firstVisible) - edit.firstVisible : 0;
    // The comparison keeps the unsigned subtraction from wrapping when the selection ends left of
    // the visible part; start and end are then both 0.
    std::size_t end = edit.focused && edit.selectionEnd > edit.firstVisible ? edit.selectionEnd - edit.firstVisible : 0;
    PaintSelectedText(grid, {edit.rect.left, edit.rect.top}, shown, field, start, end, textClip);
  } else {
    // A drop-down list shows its item highlighted while it has the focus.
    Tone tone = combo.focused && combo.enabled ? Tone::Selected : field;
    // The field was filled in its plain tone above, so the cells beyond the item's text need the
    // highlight too.
    if (combo.focused) grid.Fill(combo.textRect, tone, inside);
    grid.Text({combo.textRect.left, combo.textRect.top}, combo.shownText, tone, textClip);
  }
  Tone arrowTone = combo.enabled ? Tone::ScrollBar : Tone::Disabled;
  grid.Fill(combo.buttonRect, arrowTone, inside);
  int middle = combo.buttonRect.left + (RectWidth(combo.buttonRect) - 1) / 2;
  grid.Put({middle, combo.buttonRect.top}, GlyphsFor(grid.GetCharset()).down, arrowTone, inside);
}

void PaintScrollBar(CellGrid& grid, const ScrollBarView& bar, bool vertical, RECT clip) {
  const Glyphs& glyphs = GlyphsFor(grid.GetCharset());
  // Cutting to the grid's bounds limits the loops to cells that exist, however large the bar's
  // rectangle is.
  RECT area = Intersect(Intersect(bar.bar, clip), grid.Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) grid.Put({x, y}, glyphs.track, Tone::ScrollBar, clip);
  }
  auto paint = [&](RECT rect, const char* glyph) {
    RECT part = Intersect(Intersect(rect, clip), grid.Bounds());
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) grid.Put({x, y}, glyph, Tone::ScrollBar, clip);
    }
  };
  // The arrows and then the thumb overwrite the track, so the thumb wins where they overlap.
  // `vertical` chooses only the arrow glyphs; the positions come from the view.
  paint(bar.backArrow, vertical ? glyphs.up : glyphs.left);
  paint(bar.forwardArrow, vertical ? glyphs.down : glyphs.right);
  paint(bar.thumb, glyphs.thumb);
}

void PaintListRow(CellGrid& grid, const ListRow& row, Tone tone, bool showCaret, RECT clip) {
  RECT inside = Intersect(clip, row.rect);
  // Selection replaces the list's tone, so a selected row stays highlighted even in a disabled
  // list.
  Tone rowTone = row.selected ? Tone::Selected : tone;
  grid.Fill(row.rect, rowTone, inside);
  grid.Text(row.textOrigin, row.text, rowTone, inside);
  // The underline goes on after the text and covers the row's full width, not just its characters.
  if (showCaret && row.caret) grid.Mark(row.rect, kUnderline, inside);
}

void PaintListBox(PaintContext& context, const ListBoxView& list, RECT clip) {
  CellGrid& grid = context.grid;
  RECT inside = Intersect(clip, list.rect);
  Tone tone = list.enabled ? Tone::Field : Tone::Disabled;
  grid.Fill(list.rect, tone, inside);
  // A box needs a free cell on each side, so it is drawn only if the items leave two columns and
  // two rows: in a list 10 wide, items 8 wide allow it and 9 do not.
  if (list.bordered && RectWidth(list.itemsRect) + 2 <= RectWidth(list.rect) &&
      RectHeight(list.itemsRect) + 2 <= RectHeight(list.rect))
    DrawBox(grid, list.rect, Line::Single, tone, inside);
  // Rows are clipped to the items' area, so a long or partly visible row cannot run over the frame
  // or the scroll bars.
  RECT items = Intersect(inside, list.itemsRect);
  for (const ListRow& row : list.shown) PaintListRow(grid, row, tone, list.focused, items);
  if (list.vertical) PaintScrollBar(grid, *list.vertical, true, inside);
  if (list.horizontal) PaintScrollBar(grid, *list.horizontal, false, inside);
  // The corner where both bars meet.
  if (list.vertical && list.horizontal)
    grid.Fill({list.vertical->bar.left, list.horizontal->bar.top, list.vertical->bar.right, list.horizontal->bar.bottom},
              Tone::Face, inside);
}

}  // namespace terminal
