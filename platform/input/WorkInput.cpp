/*
 * Queues input that arrives during long work, tells which events ask to stop it, and hands the
 * queue back oldest first.
 */
#include "platform/input/WorkInput.h"

#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"

namespace platform {

bool WorkInput::Hold(const InputEvent& event, bool altDown) {
  // With nothing held the keyboard's Alt is current; after that it lags behind the queue, so the
  // tracked value counts.
  if (m_held.empty()) m_altDown = altDown;
  bool stops = false;
  if (const auto* press = std::get_if<KeyPress>(&event)) {
    // Returning before push_back is what uses the Escape up.
    if (press->virtualKey == VK_ESCAPE && !m_altDown) return true;
    if (press->virtualKey == VK_MENU) m_altDown = true;
    stops = press->virtualKey == VK_F4 && m_altDown;
  } else if (const auto* release = std::get_if<KeyRelease>(&event)) {
    if (release->virtualKey == VK_MENU) m_altDown = false;
  } else if (const auto* command = std::get_if<FrameCommand>(&event)) {
    stops = command->command == SC_CLOSE;
  }
  m_held.push_back(event);
  return stops;
}

std::optional<InputEvent> WorkInput::Next() {
  if (m_held.empty()) return std::nullopt;
  InputEvent event = std::move(m_held.front());
  m_held.pop_front();
  return event;
}

}  // namespace platform
