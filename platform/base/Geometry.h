#pragma once

#include "platform/base/Types.h"

// Points, sizes and rectangles in device units. A rectangle includes its left and top edges and
// excludes its right and bottom edges.
struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr int RectWidth(const RECT& rect) { return rect.right - rect.left; }
constexpr int RectHeight(const RECT& rect) { return rect.bottom - rect.top; }

constexpr bool PtInRect(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr RECT OffsetRect(RECT rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Mouse messages carry the point as two signed 16-bit halves of lParam.
constexpr LPARAM MakePointParam(POINT point) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}
constexpr POINT PointFromParam(LPARAM lParam) {
  return {static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}
