#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/Color.h"
#include "platform/resources/Image.h"

// Icons and bitmaps are the program's own pictures, which live as long as the program: their
// handles never go stale.
using HICON = const resources::Icon*;
using HCURSOR = HICON;  // a dragged picture is an icon here
using HBITMAP = const resources::Image*;

namespace platform {

// What a window's own painting drew, in its client coordinates, for the front end to show over
// the state it draws itself. A paint replaces it; a device context from GetDC adds to it.
struct FillDrawing {
  RECT rect;
  COLORREF color;
  friend bool operator==(const FillDrawing&, const FillDrawing&) = default;
};

struct IconDrawing {
  POINT at;
  HICON icon;
  friend bool operator==(const IconDrawing&, const IconDrawing&) = default;
};

struct BitmapDrawing {
  POINT at;
  HBITMAP bitmap;
  friend bool operator==(const BitmapDrawing&, const BitmapDrawing&) = default;
};

using Drawing = std::variant<FillDrawing, IconDrawing, BitmapDrawing>;
using Canvas = std::vector<Drawing>;

// A canvas holds at most this many drawings, whatever a program draws between two paints: when
// it is full, the older half goes, as the likeliest to have been drawn over.
inline constexpr std::size_t kMaxCanvasDrawings = 1024;

// Adds a drawing on top. One that repeats the drawing on top changes nothing and is not kept.
void AddDrawing(Canvas& canvas, const Drawing& drawing);
void AddDrawings(Canvas& canvas, const Canvas& drawings);

}  // namespace platform
