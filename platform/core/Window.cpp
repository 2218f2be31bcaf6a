#include "platform/core/Window.h"

#include <algorithm>

#include "platform/core/WindowSystem.h"

namespace platform {

Window::Window(HWND handle, WindowCreation creation)
    : m_handle(handle),
      m_parent(creation.parent),
      m_owner(creation.owner),
      m_id(creation.id),
      m_style(creation.style),
      m_text(std::move(creation.text)),
      m_frame(creation.frame),
      m_behavior(std::move(creation.behavior)),
      m_font(std::move(creation.font)) {}

void Window::RemoveChild(HWND child) { std::erase(m_children, child); }

// A new picture is something new to draw.
void Window::SetPicture(Canvas picture) {
  m_picture = std::move(picture);
  WindowSystem::the().NoteChange();
}

void Window::AddToPicture(const Canvas& drawings) {
  // A context that drew nothing, one that only measured text say, changes nothing to be shown.
  if (drawings.empty()) return;
  AddDrawings(m_picture, drawings);
  WindowSystem::the().NoteChange();
}

}  // namespace platform
