/*
 * Adds constructors and conversions to the plain geometry structures, so that either kind can be
 * passed where the other is expected.
 */
#pragma once

#include "platform/base/Geometry.h"

// The framework's points, sizes and rectangles: the window system's, with a few members.
class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int initialX, int initialY) : POINT{initialX, initialY} {}
  CPoint(POINT point) : POINT(point) {}
};

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int initialCx, int initialCy) : SIZE{initialCx, initialCy} {}
  CSize(SIZE size) : SIZE(size) {}
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}

  // The edges are not put in order: left 10 and right 30 give 20, swapped they give -20.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  BOOL PtInRect(POINT point) const { return ::PtInRect(*this, point) ? TRUE : FALSE; }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};
