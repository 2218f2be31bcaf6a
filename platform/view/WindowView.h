#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/DeviceMetrics.h"
#include "platform/core/Frame.h"
#include "platform/core/WindowBehavior.h"
#include "platform/core/WindowSystem.h"
#include "platform/gdi/Canvas.h"

// The read-only view of the window model: what a front end draws and an accessibility layer
// describes. Each answer is a copy of the state when it was read, except the pointer to a list's
// items, which reads the live list and holds until the model runs again: until NextEvent returns,
// or the change listener or the working hook that is reading returns. Rectangles are on the
// screen, in device units. Reading the view never sends a message and never runs the program's
// code.
namespace platform::view {

// What every window has.
struct WindowView {
  HWND handle = 0;
  WindowKind kind = WindowKind::Dialog;
  int id = 0;
  HWND parent = 0;
  HWND owner = 0;
  bool shown = false;    // its own flag
  bool visible = false;  // shown with every ancestor, none of them minimized: drawn
  bool enabled = false;  // enabled with every ancestor: it takes input
  bool focused = false;
  bool minimized = false;
  RECT rect;    // the whole window
  RECT client;  // its client area
  FontDescription font;
  std::string text;  // the window text as the program set it, "&" marks included
  // What the window's own painting drew, in its client coordinates: drawn over the window's
  // state, under its children.
  Canvas drawings;
};

std::optional<WindowView> ReadWindow(HWND window);

// The top-level windows in their stacking order, the bottom one first: draw them in this order.
// Hidden ones are listed too.
std::vector<HWND> TopLevelWindows();
// A window's children in their order: draw them in this order, so that a later one covers an
// earlier one where they overlap.
std::vector<HWND> Children(HWND window);

// The frame of a top-level window.
struct FrameView {
  FrameParts parts;
  std::string caption;       // the window text
  bool active = false;       // the caption shows the active window
  bool minimized = false;    // drawn as its icon alone: the program paints the icon (drawings)
  bool moving = false;       // the keyboard is moving it (its system menu's Move)
  DialogColors colors;       // the background and text of dialogs and message boxes
};

std::optional<FrameView> ReadFrame(HWND topLevelWindow);

}  // namespace platform::view
