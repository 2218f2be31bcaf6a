#include "platform/shell/DropTarget.h"

#include <unordered_set>

#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace {

using platform::WindowSystem;

std::unordered_set<HWND>& DropTargets() {
  static std::unordered_set<HWND> targets;
  static bool watching = false;
  if (!watching) {
    watching = true;
    WindowSystem::the().AddDestroyObserver([](HWND window) { targets.erase(window); });
  }
  return targets;
}

HWND AcceptingWindowAt(POINT screenPoint) {
  const auto& targets = DropTargets();
  for (HWND window = WindowFromPoint(screenPoint); window != 0; window = GetParent(window)) {
    if (targets.contains(window)) return window;
  }
  return 0;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
  if (!IsWindow(window)) return;
  if (accept) {
    DropTargets().insert(window);
    WindowSystem::the().SetDropDelivery(&platform::DeliverDrop);
  } else {
    DropTargets().erase(window);
  }
}

namespace platform {

bool AcceptsDrop(POINT screenPoint) {
  HWND target = AcceptingWindowAt(screenPoint);
  return target != 0 && WindowSystem::the().TakesInput(target);
}

bool DeliverDrop(const std::vector<std::string>& paths, POINT screenPoint) {
  if (!AcceptsDrop(screenPoint)) return false;
  HWND target = AcceptingWindowAt(screenPoint);
  POINT client = screenPoint;
  ScreenToClient(target, &client);
  HDROP drop = CreateDrop(paths, {client.x, client.y});
  SendMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
  // A drop lives only while its message is handled: one that the window did not finish goes now,
  // and one that it finished is refused as a stale handle.
  DragFinish(drop);
  return true;
}

}  // namespace platform
