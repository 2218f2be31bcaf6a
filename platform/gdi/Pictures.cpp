/*
 * Looks up pictures by id or name and measures bitmaps; a null name finds nothing and a null
 * bitmap measures zero.
 */
#include "platform/gdi/Pictures.h"

#include "platform/core/WindowSystem.h"
#include "platform/resources/ResourceRegistry.h"

HICON LoadIcon(UINT id) { return platform::FindIcon(id); }

HBITMAP LoadBitmap(LPCSTR name) { return name ? platform::FindBitmap(name) : nullptr; }

SIZE GetBitmapSize(HBITMAP bitmap) { return bitmap ? SIZE{bitmap->width, bitmap->height} : SIZE{}; }

SIZE GetBitmapDeviceSize(HBITMAP bitmap) {
  SIZE pixels = GetBitmapSize(bitmap);
  SIZE scale = platform::WindowSystem::the().Metrics().bitmapPixelsPerUnit;
  // Rounds up so that a partly filled unit counts: 17 pixels at 8 per unit give 24 / 8 = 3.
  auto units = [](int size, int perUnit) { return perUnit > 0 ? (size + perUnit - 1) / perUnit : size; };
  return {units(pixels.cx, scale.cx), units(pixels.cy, scale.cy)};
}
