/*
 * Works out the frame of a top-level window afresh at each call from its rectangles, styles and
 * the device metrics, and hit-tests against those same parts.
 */
#include "platform/core/Frame.h"

#include <algorithm>

#include "platform/base/Messages.h"
#include "platform/core/WindowSystem.h"

namespace platform {

FrameParts FramePartsOf(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  Window* window = system.Find(handle);
  if (!window || window->Parent() != 0) return {};
  FrameParts parts;
  parts.window = system.ScreenRect(handle);
  POINT origin = system.ClientOrigin(handle);
  RECT client = system.ClientRect(handle);
  parts.client = OffsetRect(client, origin.x, origin.y);
  if (window->State() == WindowState::Minimized || !window->HasStyle(WS_CAPTION)) return parts;

  const DeviceMetrics& metrics = system.Metrics();
  RECT inner{parts.window.left + metrics.dialogFrame.cx, parts.window.top + metrics.dialogFrame.cy,
             parts.window.right - metrics.dialogFrame.cx, parts.window.bottom - metrics.dialogFrame.cy};
  // The caption is cut off at the inner bottom edge when the window is too low for it.
  parts.caption = {inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + metrics.captionHeight)};
  parts.captionText = parts.caption;
  // At most half the caption, so that two buttons cannot overlap: a caption 30 wide with buttons
  // of 20 gives each 15 and leaves captionText empty.
  int button = std::min(metrics.captionButton.cx, RectWidth(parts.caption) / 2);
  if (window->HasStyle(WS_SYSMENU)) {
    parts.systemMenuBox = {parts.caption.left, parts.caption.top, parts.caption.left + button, parts.caption.bottom};
    parts.captionText.left = parts.systemMenuBox.right;
  }
  if (window->HasStyle(WS_MINIMIZEBOX)) {
    parts.minimizeButton = {parts.caption.right - button, parts.caption.top, parts.caption.right,
                            parts.caption.bottom};
    parts.captionText.right = parts.minimizeButton.left;
  }
  return parts;
}

WPARAM HitTestFrame(HWND handle, POINT point) {
  FrameParts parts = FramePartsOf(handle);
  // For a child or an unknown handle all parts are empty and contain no point, so the lookup below
  // finds a window.
  if (!PtInRect(parts.window, point)) return HTNOWHERE;
  Window* window = WindowSystem::the().Find(handle);
  if (window->State() == WindowState::Minimized) return HTCAPTION;
  if (PtInRect(parts.client, point)) return HTCLIENT;
  // Both buttons lie inside the caption, so they must be tested before it.
  if (PtInRect(parts.systemMenuBox, point)) return HTSYSMENU;
  if (PtInRect(parts.minimizeButton, point)) return HTMINBUTTON;
  if (PtInRect(parts.caption, point)) return HTCAPTION;
  return HTBORDER;
}

}  // namespace platform
