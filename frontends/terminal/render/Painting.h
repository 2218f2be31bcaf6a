#pragma once

#include <cstdint>

#include "frontends/terminal/screen/CellGrid.h"
#include "platform/gdi/Canvas.h"
#include "platform/view/WindowView.h"

// What the painters of frames, controls and overlays share.
namespace terminal {

struct PaintContext {
  CellGrid& grid;
  SIZE pixelsPerCell;           // of a picture, as the device shows it
  std::uint32_t background;     // what a picture's transparent pixels show: the dialogs' colour
};

// An icon's largest picture, or a bitmap, at a point of the screen.
void PaintIcon(PaintContext& context, POINT at, HICON icon, RECT clip);
void PaintBitmap(PaintContext& context, POINT at, HBITMAP bitmap, RECT clip);
// What a window's own painting drew, over its client area.
void PaintDrawings(PaintContext& context, const platform::view::WindowView& window, RECT clip);

// A row of a text: `text` from `origin`, the bytes from `selectionStart` to `selectionEnd` in the
// selected tone.
void PaintSelectedText(CellGrid& grid, POINT origin, std::string_view text, Tone tone, std::size_t selectionStart,
                       std::size_t selectionEnd, RECT clip);

}  // namespace terminal
