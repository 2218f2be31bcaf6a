#pragma once

#include <string_view>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Font.h"

inline constexpr int MM_TEXT = 1;  // logical units are device units, y grows downwards

// GetDeviceCaps indexes.
inline constexpr int LOGPIXELSX = 1;
inline constexpr int LOGPIXELSY = 2;

namespace platform {

enum class DeviceContextUse { Paint, Draw };

// Drawing on one window's client area. What is drawn is recorded: a paint's drawings become the
// window's picture at EndPaint, other drawings are added to it at ReleaseDC. At most five
// contexts, of paints or not, exist at a time; those of a window go when it is destroyed.
class DeviceContext {
 public:
  DeviceContext(HWND window, DeviceContextUse use) : m_window(window), m_use(use) {}

  HWND Window() const { return m_window; }
  DeviceContextUse Use() const { return m_use; }
  Canvas& Drawings() { return m_drawings; }
  int MapMode() const { return m_mapMode; }
  void SetMapMode(int mode) { m_mapMode = mode; }
  // nullptr: the window's own font.
  HFONT SelectedFont() const { return m_font; }
  void SelectFont(HFONT font) { m_font = font; }

 private:
  HWND m_window;
  DeviceContextUse m_use;
  Canvas m_drawings;
  int m_mapMode = MM_TEXT;
  HFONT m_font = nullptr;
};

}  // namespace platform

// Device context handles are checked on every use like font handles.
using HDC = platform::DeviceContext*;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// nullptr when the window is gone or five contexts are out.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Only MM_TEXT exists: any other mode is refused with 0. Returns the previous mode.
int SetMapMode(HDC context, int mode);
int GetDeviceCaps(HDC context, int index);
BOOL LPtoDP(HDC context, LPPOINT points, int count);

// Returns the previously selected font; the window's own font is the handle that the first
// selection returns. A null or unknown font selects nothing and returns nullptr.
HFONT SelectObject(HDC context, HFONT font);
// MAKELONG(width, height) of the first `count` characters in the selected font.
DWORD GetTextExtent(HDC context, LPCSTR text, int count);

BOOL DrawIcon(HDC context, int x, int y, HICON icon);
// Ours: draws a bitmap at its own size.
BOOL DrawBitmap(HDC context, int x, int y, HBITMAP bitmap);
// Ours: fills a rectangle with a plain colour.
BOOL FillSolidRect(HDC context, LPCRECT rect, COLORREF color);

namespace platform {
// nullptr for a handle that names no live device context.
DeviceContext* FindDeviceContext(HDC context);
// The font the context measures with.
FontDescription SelectedFontDescription(HDC context);

// GetTextExtent's measure, with the context and its font looked up once for however many texts
// are measured: a list of many lines is measured at the cost of its texts. It measures in the font
// selected and with the screen's measurer of when it was made, and nothing (0) when the context
// was no live one.
class TextExtents {
 public:
  TextExtents() = default;
  explicit TextExtents(HDC context);
  // MAKELONG(width, height) of `text`.
  DWORD Of(std::string_view text) const;
  // Its width alone.
  int Width(std::string_view text) const;

 private:
  const TextMeasurer* m_measurer = nullptr;
  FontDescription m_font;
};
}  // namespace platform
