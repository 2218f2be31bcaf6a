#pragma once

#include "frontends/terminal/render/Painting.h"
#include "platform/view/ControlViews.h"

// Each kind of control drawn from its view, clipped to `clip` (its parent's client area).
namespace terminal {

void PaintButton(PaintContext& context, const platform::view::ButtonView& button, RECT clip);
void PaintStatic(PaintContext& context, const platform::view::StaticView& label, RECT clip);
// The closed box; its dropped list is an overlay (PaintDroppedList).
void PaintComboBox(PaintContext& context, const platform::view::ComboBoxView& combo, RECT clip);
void PaintListBox(PaintContext& context, const platform::view::ListBoxView& list, RECT clip);
void PaintScrollBar(CellGrid& grid, const platform::view::ScrollBarView& bar, bool vertical, RECT clip);
// A row of a list: its text from its origin, highlighted when selected, underlined as the caret
// line of a focused list.
void PaintListRow(CellGrid& grid, const platform::view::ListRow& row, Tone tone, bool showCaret, RECT clip);

}  // namespace terminal
