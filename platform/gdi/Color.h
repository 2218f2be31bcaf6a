#pragma once

#include "platform/base/Types.h"

// A colour as 0x00RRGGBB, the layout of the pictures' palettes.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return (static_cast<COLORREF>(red) << 16) | (static_cast<COLORREF>(green) << 8) | blue;
}
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color >> 16); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>(color); }
