/*
 * Joins the state kept for a message box with what its text static shows, all in screen
 * coordinates.
 */
#include "platform/view/MessageBoxView.h"

#include "platform/core/WindowSystem.h"
#include "platform/view/ControlViews.h"

namespace platform::view {

std::optional<MessageBoxView> ReadMessageBox(HWND window) {
  const MessageBoxState* state = FindMessageBox(window);
  if (!state) return std::nullopt;
  MessageBoxView view;
  view.box = window;
  view.type = state->type;
  view.icon = state->icon;
  POINT origin = WindowSystem::the().ClientOrigin(window);
  // The icon's rectangle is kept relative to the client area: with an origin of 100, a left of 10
  // becomes 110.
  view.iconRect = OffsetRect(state->iconRect, origin.x, origin.y);
  view.textRect = WindowSystem::the().ScreenRect(state->text);
  if (std::optional<StaticView> text = ReadStatic(state->text)) {
    // The static's view is a local copy, so its strings can be moved out.
    for (ShownLine& line : text->lines) view.lines.push_back(std::move(line.text));
  }
  view.buttons = state->buttons;
  return view;
}

}  // namespace platform::view
