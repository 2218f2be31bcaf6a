/*
 * Copies the model's state into plain structs, with the single WindowSystem as the source. Each
 * reader looks the handle up first, so an unknown one gives an empty result, not a half-filled
 * view. What depends on ancestors or on the screen is asked of the system, the rest of the window
 * itself.
 */
#include "platform/view/WindowView.h"

namespace platform::view {

std::optional<WindowView> ReadWindow(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  if (!window) return std::nullopt;
  WindowView view;
  view.handle = handle;
  view.kind = window->Kind();
  view.id = window->Id();
  view.parent = window->Parent();
  view.owner = window->Owner();
  view.shown = window->IsShown();
  view.visible = system.IsVisible(handle);
  view.enabled = system.TakesInput(handle);
  view.focused = system.Focus() == handle;
  view.minimized = window->State() == WindowState::Minimized;
  view.rect = system.ScreenRect(handle);
  POINT origin = system.ClientOrigin(handle);
  // The client rectangle is relative to its own origin: 0 to 200 across with an origin of 50
  // becomes 50 to 250 on the screen.
  view.client = OffsetRect(system.ClientRect(handle), origin.x, origin.y);
  view.font = window->Font();
  view.text = window->Text();
  view.drawings = window->Picture();
  return view;
}

std::vector<HWND> TopLevelWindows() { return WindowSystem::the().TopLevelWindows(); }

std::vector<HWND> Children(HWND handle) {
  const Window* window = WindowSystem::the().Find(handle);
  return window ? window->Children() : std::vector<HWND>{};
}

std::optional<FrameView> ReadFrame(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  // Only a window without a parent has a frame here; having an owner does not rule it out.
  if (!window || window->Parent() != 0) return std::nullopt;
  FrameView view;
  view.parts = FramePartsOf(handle);
  view.caption = window->Text();
  view.active = system.Active() == handle;
  view.minimized = window->State() == WindowState::Minimized;
  view.moving = system.Moving() == handle;
  view.colors = system.Colors();
  return view;
}

}  // namespace platform::view
