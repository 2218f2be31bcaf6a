/*
 * Draws the whole screen from the window model's view, back to front: desktop, top-level windows,
 * then overlays. Below each top-level window PaintWindow and PaintChildren call each other down
 * the tree, and the clip shrinks to each parent's client area on the way. One PaintContext serves
 * the whole pass, and its background is replaced for each top-level window drawn.
 */
#include "frontends/terminal/render/ScreenRenderer.h"

#include <algorithm>

#include "frontends/terminal/render/ControlPainter.h"
#include "frontends/terminal/render/FramePainter.h"
#include "frontends/terminal/render/OverlayPainter.h"
#include "platform/view/View.h"

namespace terminal {
namespace {

namespace view = platform::view;

void PaintWindow(PaintContext& context, HWND handle, RECT clip);

void PaintChildren(PaintContext& context, const view::WindowView& window, RECT clip) {
  // The clip only ever narrows: a client area of columns 30 to 60 inside a clip of 0 to 40 leaves
  // its children 30 to 40.
  RECT inside = Intersect(clip, window.client);
  for (HWND child : view::Children(window.handle)) PaintWindow(context, child, inside);
}

// A control by its kind, then what its own painting drew, then its children.
void PaintWindow(PaintContext& context, HWND handle, RECT clip) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  // Returning here leaves out the children too, whatever their own state.
  if (!window || !window->visible) return;
  switch (window->kind) {
    case platform::WindowKind::Button:
      if (auto button = view::ReadButton(handle)) PaintButton(context, *button, clip);
      break;
    case platform::WindowKind::Static:
      if (auto label = view::ReadStatic(handle)) PaintStatic(context, *label, clip);
      break;
    case platform::WindowKind::ComboBox:
      if (auto combo = view::ReadComboBox(handle)) PaintComboBox(context, *combo, clip);
      break;
    case platform::WindowKind::ListBox:
      if (auto list = view::ReadListBox(handle)) PaintListBox(context, *list, clip);
      break;
    case platform::WindowKind::Dialog:
      context.grid.Fill(window->client, Tone::Face, clip);
      break;
  }
  // Buttons are the one kind whose recorded drawings are not painted here; their children still
  // are.
  if (window->kind != platform::WindowKind::Button) PaintDrawings(context, *window, clip);
  PaintChildren(context, *window, clip);
}

void PaintTopLevel(PaintContext& context, HWND handle) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  std::optional<view::FrameView> frame = view::ReadFrame(handle);
  if (!window || !frame || !window->shown) return;
  // A minimized window needs only to be shown; any other must be visible as well.
  if (!frame->minimized && !window->visible) return;
  // Set before the frame, since even a minimized window's icon blends its transparent pixels with
  // this colour.
  context.background = frame->colors.background;
  PaintFrame(context, *window, *frame);
  // PaintFrame has already drawn the icon and title; the children have no place on a minimized
  // window.
  if (frame->minimized) return;
  PaintMessageBoxIcon(context, handle);
  PaintDrawings(context, *window, context.grid.Bounds());
  PaintChildren(context, *window, context.grid.Bounds());
}

}  // namespace

void DrawScreen(CellGrid& grid) {
  const platform::DeviceMetrics& metrics = platform::WindowSystem::the().Metrics();
  PaintContext context{grid, metrics.bitmapPixelsPerUnit, platform::WindowSystem::the().Colors().background};
  // Clears whatever the grid held before, so nothing from an earlier pass shows through.
  grid.Fill(grid.Bounds(), Tone::Desktop, grid.Bounds());
  for (HWND top : view::TopLevelWindows()) PaintTopLevel(context, top);
  for (const view::Overlay& overlay : view::Overlays()) {
    if (overlay.kind == view::Overlay::Kind::DroppedList) {
      if (auto combo = view::ReadComboBox(overlay.window)) PaintDroppedList(context, *combo);
    } else if (auto menu = view::ReadOpenMenu()) {
      PaintMenu(context, *menu);
    }
  }
  // Assigned on each pass, so a cursor from an earlier one does not linger.
  grid.cursor = view::FocusPoint();
}

}  // namespace terminal
