/*
 * Draws a top-level window's frame, or its icon and title when minimized, and the sign of a
 * message box, all into the grid of the shared context. PaintFrame chooses between the two forms;
 * the unminimized one is layered as face, border and caption, so later steps overwrite earlier
 * ones. PaintMessageBoxIcon is a separate step that must follow PaintFrame, whose face fill would
 * erase the sign.
 */
#include "frontends/terminal/render/FramePainter.h"

#include <algorithm>

#include "frontends/terminal/screen/Glyphs.h"
#include "platform/view/MessageBoxView.h"

namespace terminal {
namespace {

void PaintCaption(CellGrid& grid, const platform::view::FrameView& frame) {
  const platform::FrameParts& parts = frame.parts;
  const Glyphs& glyphs = GlyphsFor(grid.GetCharset());
  Tone tone = frame.active ? Tone::ActiveCaption : Tone::InactiveCaption;
  RECT clip = grid.Bounds();
  grid.Fill(parts.caption, tone, clip);
  // Capping the width at the caption's text area keeps a long title starting at its left edge,
  // with the end clipped. A 6-column title in a 20-column area starts 7 columns in.
  int width = std::min(DisplayWidth(frame.caption, grid.GetCharset()), RectWidth(parts.captionText));
  grid.Text({parts.captionText.left + (RectWidth(parts.captionText) - width) / 2, parts.captionText.top}, frame.caption,
            tone, parts.captionText);
  // Bracket, glyph and bracket need three columns; a narrower box is left out entirely.
  if (RectWidth(parts.systemMenuBox) >= 3) {
    grid.Put({parts.systemMenuBox.left, parts.systemMenuBox.top}, "[", Tone::Face, clip);
    grid.Put({parts.systemMenuBox.left + 1, parts.systemMenuBox.top}, glyphs.systemMenu, Tone::Face, clip);
    grid.Put({parts.systemMenuBox.right - 1, parts.systemMenuBox.top}, "]", Tone::Face, clip);
  }
  if (RectWidth(parts.minimizeButton) >= 3) {
    grid.Put({parts.minimizeButton.left, parts.minimizeButton.top}, "[", Tone::Face, clip);
    grid.Put({parts.minimizeButton.left + 1, parts.minimizeButton.top}, glyphs.down, Tone::Face, clip);
    grid.Put({parts.minimizeButton.right - 1, parts.minimizeButton.top}, "]", Tone::Face, clip);
  }
  // While the keyboard moves the window, its caption says so.
  if (frame.moving) grid.Mark(parts.captionText, kBold | kUnderline, clip);
}

void PaintMinimized(PaintContext& context, const platform::view::WindowView& window,
                    const platform::view::FrameView& frame) {
  CellGrid& grid = context.grid;
  RECT icon = frame.parts.window;
  PaintDrawings(context, window, grid.Bounds());
  int width = DisplayWidth(frame.caption, grid.GetCharset());
  // Negative when a wide title overhangs an icon near the left edge: icon at 2, 4 wide, title 12
  // gives 2 + (4 - 12) / 2 = -2, which becomes 0 below so that the title's beginning stays
  // readable.
  int left = icon.left + (RectWidth(icon) - width) / 2;
  Tone tone = frame.active ? Tone::ActiveCaption : Tone::Desktop;
  grid.Text({std::max(0, left), icon.bottom}, frame.caption, tone, grid.Bounds());
}

}  // namespace

void PaintFrame(PaintContext& context, const platform::view::WindowView& window,
                const platform::view::FrameView& frame) {
  if (frame.minimized) {
    PaintMinimized(context, window, frame);
    return;
  }
  CellGrid& grid = context.grid;
  grid.Fill(frame.parts.window, Tone::Face, grid.Bounds());
  // A client area as large as the window leaves no room for a border, so none is drawn.
  if (frame.parts.client != frame.parts.window) DrawBox(grid, frame.parts.window, Line::Double, Tone::Face, grid.Bounds());
  if (RectHeight(frame.parts.caption) > 0) PaintCaption(grid, frame);
}

// The box's icon as a sign in its colours: a red stop, a blue question, a yellow exclamation.
void PaintMessageBoxIcon(PaintContext& context, HWND box) {
  std::optional<platform::view::MessageBoxView> view = platform::view::ReadMessageBox(box);
  // Without a message box view nothing is drawn, so the caller need not know what kind of window
  // it has.
  if (!view) return;
  struct Sign {
    const char* text;
    std::uint32_t color;
    std::uint32_t background;
  };
  Sign sign = view->icon == platform::MessageBoxIcon::Stop       ? Sign{"STOP", 0xFFFFFF, 0xC00000}
              : view->icon == platform::MessageBoxIcon::Question ? Sign{"?", 0xFFFFFF, 0x0000C0}
                                                                  : Sign{"!", 0x000000, 0xFFFF00};
  RECT rect = view->iconRect;
  CellGrid& grid = context.grid;
  // The sign is inset one column on each side and at most three rows high, around the middle of
  // the icon's area. Height 5 gives offset 5 / 2 - 1 = 1 and rows 1 to 3; height 1 gives offset 0
  // and one row.
  RECT signArea{rect.left + 1, rect.top + std::max(0, RectHeight(rect) / 2 - 1), rect.right - 1,
                 rect.top + std::max(0, RectHeight(rect) / 2 - 1) + std::min(3, static_cast<int>(RectHeight(rect)))};
  for (int y = signArea.top; y < signArea.bottom; ++y) {
    for (int x = signArea.left; x < signArea.right; ++x) {
      grid.Put({x, y}, " ", Tone::Symbol, rect);
      // Put clips by itself but At does not check its indexes, so the same test must come before
      // At. The colours go in after Put, which replaces the whole cell.
      if (!PtInRect(Intersect(rect, grid.Bounds()), POINT{x, y})) continue;
      grid.At(x, y).top = sign.color;
      grid.At(x, y).bottom = sign.background;
    }
  }
  int width = DisplayWidth(sign.text, grid.GetCharset());
  int middle = signArea.top + RectHeight(signArea) / 2;
  int left = signArea.left + (RectWidth(signArea) - width) / 2;
  // The text's Put resets the colours set by the loop above, so they are set again for each
  // character.
  for (int i = 0; sign.text[i]; ++i) {
    POINT at{left + i, middle};
    grid.Put(at, std::string(1, sign.text[i]), Tone::Symbol, rect);
    if (!PtInRect(Intersect(rect, grid.Bounds()), at)) continue;
    grid.At(at.x, at.y).top = sign.color;
    grid.At(at.x, at.y).bottom = sign.background;
  }
}

}  // namespace terminal
