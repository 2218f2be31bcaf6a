/*
 * Keeps the live device contexts in one table and records what is drawn through them. GetDC and
 * BeginPaint open a context for a window, the drawing calls append to its canvas, and ReleaseDC or
 * EndPaint hands that canvas to the window and then destroys the context. The functions that take
 * a handle look it up in the table first and report failure when it is not there. Text is measured
 * through TextExtents, with the selected font resolved against the window's own.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

// Contexts come from a cache of five, as on the desktop this layer stands in for: a program takes
// a few at a time and gives each back. A window that goes takes its contexts with it.
constexpr std::size_t kMaxDeviceContexts = 5;

// The first call also registers the observer that drops a destroyed window's contexts, so no
// context can exist before it is in place. The flag keeps later calls from registering another.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
  static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
  static bool observing = false;
  if (!observing) {
    observing = true;
    WindowSystem::the().AddDestroyObserver([](HWND window) {
      std::erase_if(contexts, [window](const auto& entry) { return entry.second->Window() == window; });
    });
  }
  return contexts;
}

// Stands for "the window's own font" in SelectObject's answers.
FontObject& WindowFont() {
  // This object is never in the font table, so FindFont does not know it; SelectObject has to
  // recognise it by address.
  static FontObject font{LOGFONT{}};
  return font;
}

HDC Open(HWND window, DeviceContextUse use) {
  if (!WindowSystem::the().Find(window) || Contexts().size() >= kMaxDeviceContexts) return nullptr;
  auto context = std::make_unique<DeviceContext>(window, use);
  // The address is taken before the move leaves `context` empty.
  HDC handle = context.get();
  Contexts().emplace(handle, std::move(context));
  return handle;
}

}  // namespace

// The handle serves only as a key and is not dereferenced, so a stale one can be looked up without
// touching freed memory.
DeviceContext* FindDeviceContext(HDC context) {
  auto entry = Contexts().find(context);
  return entry == Contexts().end() ? nullptr : entry->second.get();
}

// A selected font that has since been deleted is no longer found, and the window's own font is
// used instead.
FontDescription SelectedFontDescription(HDC context) {
  DeviceContext* found = FindDeviceContext(context);
  if (!found) return {};
  Window* window = WindowSystem::the().Find(found->Window());
  FontDescription base = window ? window->Font() : FontDescription{};
  const FontObject* font = FindFont(found->SelectedFont());
  return font ? font->Resolve(base) : base;
}

TextExtents::TextExtents(HDC context) {
  if (!FindDeviceContext(context)) return;
  m_measurer = &WindowSystem::the().Measurer();
  m_font = SelectedFontDescription(context);
}

// Width goes in the low word and height in the high word: 120 by 16 gives 16 * 65536 + 120 =
// 1048696.
DWORD TextExtents::Of(std::string_view text) const {
  if (!m_measurer) return 0;
  int height = std::clamp(m_measurer->LineHeight(m_font), 0, 0xFFFF);
  return MAKELONG(static_cast<WORD>(Width(text)), static_cast<WORD>(height));
}

// Clamping keeps the width within the 16 bits that Of has for it: 70000 becomes 65535, where a
// bare cast would wrap to 4464.
int TextExtents::Width(std::string_view text) const {
  return m_measurer ? std::clamp(m_measurer->TextWidth(m_font, text), 0, 0xFFFF) : 0;
}

}  // namespace platform

using platform::FindDeviceContext;
using platform::WindowSystem;

HDC GetDC(HWND window) { return platform::Open(window, platform::DeviceContextUse::Draw); }

// Accepts only a context from GetDC for this same window; one from BeginPaint gives 0 and stays
// open.
int ReleaseDC(HWND window, HDC context) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || found->Window() != window || found->Use() != platform::DeviceContextUse::Draw) return 0;
  if (platform::Window* target = WindowSystem::the().Find(window)) target->AddToPicture(found->Drawings());
  // Must come after the drawings are handed over, because it destroys the context that `found`
  // points to.
  platform::Contexts().erase(context);
  return 1;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  HDC context = platform::Open(window, platform::DeviceContextUse::Paint);
  if (!context) return nullptr;
  // Done only once a context has been opened: when all five are out, the window is not validated
  // and its paint is not lost.
  WindowSystem::the().Validate(window);
  *paint = {context, TRUE, WindowSystem::the().ClientRect(window)};
  return context;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  platform::DeviceContext* found = FindDeviceContext(paint->hdc);
  if (!found || found->Window() != window || found->Use() != platform::DeviceContextUse::Paint) return FALSE;
  // Replaces the picture, where ReleaseDC adds to it. The canvas can be moved out because the
  // context is erased next.
  if (platform::Window* target = WindowSystem::the().Find(window)) target->SetPicture(std::move(found->Drawings()));
  platform::Contexts().erase(paint->hdc);
  return TRUE;
}

int SetMapMode(HDC context, int mode) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || mode != MM_TEXT) return 0;
  int previous = found->MapMode();
  found->SetMapMode(mode);
  return previous;
}

// The context only has to be live; the values are the window system's and do not depend on it.
int GetDeviceCaps(HDC context, int index) {
  if (!FindDeviceContext(context)) return 0;
  const platform::DeviceMetrics& metrics = WindowSystem::the().Metrics();
  switch (index) {
    case LOGPIXELSX:
      return metrics.logicalPixelsPerInch.cx;
    case LOGPIXELSY:
      return metrics.logicalPixelsPerInch.cy;
    default:
      return 0;
  }
}

BOOL LPtoDP(HDC context, LPPOINT points, int count) {
  // In MM_TEXT a logical unit is a device unit: nothing moves.
  return FindDeviceContext(context) && (points || count == 0) ? TRUE : FALSE;
}

// Selecting font A into a new context returns WindowFont's address; selecting that address later
// returns A and stores nullptr again, which stands for the window's own font.
HFONT SelectObject(HDC context, HFONT font) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || !font) return nullptr;
  bool windowFont = font == &platform::WindowFont();
  if (!windowFont && !platform::FindFont(font)) return nullptr;
  HFONT previous = found->SelectedFont() ? found->SelectedFont() : &platform::WindowFont();
  found->SelectFont(windowFont ? nullptr : font);
  return previous;
}

// Measuring stops at the terminator or at `count`, whichever comes first: "abc" with a count of 10
// measures three characters.
DWORD GetTextExtent(HDC context, LPCSTR text, int count) {
  if (!text || count < 0) return 0;
  return platform::TextExtents(context).Of(std::string_view(text, strnlen(text, static_cast<std::size_t>(count))));
}

BOOL DrawIcon(HDC context, int x, int y, HICON icon) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || !icon) return FALSE;
  platform::AddDrawing(found->Drawings(), platform::IconDrawing{{x, y}, icon});
  return TRUE;
}

BOOL DrawBitmap(HDC context, int x, int y, HBITMAP bitmap) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || !bitmap) return FALSE;
  platform::AddDrawing(found->Drawings(), platform::BitmapDrawing{{x, y}, bitmap});
  return TRUE;
}

// The rectangle is copied into the record, so the caller may change it afterwards.
BOOL FillSolidRect(HDC context, LPCRECT rect, COLORREF color) {
  platform::DeviceContext* found = FindDeviceContext(context);
  if (!found || !rect) return FALSE;
  platform::AddDrawing(found->Drawings(), platform::FillDrawing{*rect, color});
  return TRUE;
}
