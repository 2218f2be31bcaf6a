#include "platform/framework/AfxState.h"

#include "platform/core/WindowSystem.h"
#include "platform/framework/CWnd.h"

namespace platform {

FrameworkState::FrameworkState() {
  WindowSystem::the().AddDestroyObserver([](HWND window) {
    FrameworkState& state = Framework();
    if (auto entry = state.permanent.find(window); entry != state.permanent.end()) {
      entry->second->m_hWnd = 0;
      state.permanent.erase(entry);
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

}  // namespace platform
