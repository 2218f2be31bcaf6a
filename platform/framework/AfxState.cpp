/*
 * Keeps the tables of window objects in step with the windows: an observer clears an object's
 * handle and drops its entries when the window is destroyed. m_found is a cache in front of
 * m_permanent, so whatever changes the map must refresh the slot too.
 */
#include "platform/framework/AfxState.h"

#include "platform/core/WindowSystem.h"
#include "platform/framework/CWnd.h"

namespace platform {

FrameworkState::FrameworkState() {
  WindowSystem::the().AddDestroyObserver([](HWND window) {
    FrameworkState& state = Framework();
    if (CWnd* object = state.FindPermanent(window)) {
      object->m_hWnd = 0;
      state.DetachPermanent(window);
    }
    if (auto entry = state.temporary.find(window); entry != state.temporary.end()) {
      entry->second->m_hWnd = 0;
      state.temporary.erase(entry);
    }
  });
}

FrameworkState::~FrameworkState() {
  // The objects made on the fly never own their windows.
  for (auto& [window, object] : temporary) object->m_hWnd = 0;
}

void FrameworkState::AttachPermanent(HWND window, CWnd* object) {
  m_permanent[window] = object;
  m_found[window % m_found.size()] = {window, object};
}

void FrameworkState::DetachPermanent(HWND window) {
  m_permanent.erase(window);
  // Without this the slot could still return the detached object. Handles 5 and 69 share slot 5,
  // so this may also push out another window's entry, which the map then supplies again.
  m_found[window % m_found.size()] = {window, nullptr};
}

CWnd* FrameworkState::FindPermanentInAll(HWND window) {
  auto entry = m_permanent.find(window);
  CWnd* object = entry == m_permanent.end() ? nullptr : entry->second;
  // A miss is stored too, so asking again about a window without an object skips the map.
  m_found[window % m_found.size()] = {window, object};
  return object;
}

}  // namespace platform
