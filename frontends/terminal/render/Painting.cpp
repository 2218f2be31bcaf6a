/*
 * Paints icons, bitmaps and the drawings a window recorded, and text with a selected range.
 * PaintDrawings moves each drawing from client to screen coordinates and hands pictures to
 * PaintIcon and PaintBitmap, which pass the context's cell scale and background to DrawPicture.
 * Drawings are painted in their stored order, so a later one covers an earlier one.
 */
#include "frontends/terminal/render/Painting.h"

#include "frontends/terminal/screen/Glyphs.h"
#include "frontends/terminal/screen/Pictures.h"

namespace terminal {
namespace {

// Joins the lambdas' call operators into one overload set, so std::visit picks the handler by the
// drawing's type.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};

}  // namespace

void PaintIcon(PaintContext& context, POINT at, HICON icon, RECT clip) {
  if (!icon || icon->images.empty()) return;
  DrawPicture(context.grid, at, icon->images.front(), context.pixelsPerCell, context.background, clip);
}

void PaintBitmap(PaintContext& context, POINT at, HBITMAP bitmap, RECT clip) {
  if (!bitmap) return;
  DrawPicture(context.grid, at, *bitmap, context.pixelsPerCell, context.background, clip);
}

void PaintDrawings(PaintContext& context, const platform::view::WindowView& window, RECT clip) {
  POINT origin{window.client.left, window.client.top};
  RECT inside = Intersect(clip, window.client);
  for (const platform::Drawing& drawing : window.drawings) {
    std::visit(Overloaded{
                   [&](const platform::FillDrawing& fill) {
                     RECT rect = OffsetRect(fill.rect, origin.x, origin.y);
                     // The background colour becomes plain face, so these cells take the same tone
                     // as the dialog around them instead of counting as a picture.
                     if (fill.color == context.background) {
                       context.grid.Fill(rect, Tone::Face, inside);
                       return;
                     }
                     // Any other colour is a piece of picture in that colour.
                     const char* half = GlyphsFor(context.grid.GetCharset()).upperHalf;
                     // Limited to the grid as well, because At below does not check its indexes.
                     RECT area = Intersect(Intersect(rect, inside), context.grid.Bounds());
                     for (int y = area.top; y < area.bottom; ++y) {
                       for (int x = area.left; x < area.right; ++x) {
                         context.grid.Put({x, y}, half, Tone::Picture, inside);
                         context.grid.At(x, y).top = context.grid.At(x, y).bottom = fill.color;
                       }
                     }
                   },
                   [&](const platform::IconDrawing& icon) {
                     PaintIcon(context, {origin.x + icon.at.x, origin.y + icon.at.y}, icon.icon, inside);
                   },
                   [&](const platform::BitmapDrawing& bitmap) {
                     PaintBitmap(context, {origin.x + bitmap.at.x, origin.y + bitmap.at.y}, bitmap.bitmap, inside);
                   },
               },
               drawing);
  }
}

void PaintSelectedText(CellGrid& grid, POINT origin, std::string_view text, Tone tone, std::size_t selectionStart,
                       std::size_t selectionEnd, RECT clip) {
  int column = origin.x;
  for (const Glyph& glyph : ShapeText(text, grid.GetCharset())) {
    // Half-open ranges that overlap: a glyph of bytes 3 to 6 is selected whole by a selection of 4
    // to 5. An empty selection at 3 touches neither this glyph nor one that ends at 3.
    bool selected = glyph.begin < selectionEnd && glyph.end > selectionStart;
    grid.Text({column, origin.y}, std::string_view(text).substr(glyph.begin, glyph.end - glyph.begin),
              selected ? Tone::Selected : tone, clip);
    column += glyph.width;
  }
}

}  // namespace terminal
