#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Handles.h"

namespace desktop {

class DesktopInput;
class ModelWindow;
class OverlayWindow;

// The desktop's windows for the model's: one for each top-level window, one for each overlay
// (a dropped list, the open menu). Sync brings them to the model's state: made or gone, placed,
// shown, hidden or minimized, activated, and repainted when the model changed.
class DesktopWindows {
 public:
  explicit DesktopWindows(DesktopInput& input);
  ~DesktopWindows();

  void Sync();
  // The desktop's window for the model's top-level window; nullptr when it has none.
  ModelWindow* WindowFor(HWND window) const;

 private:
  void SyncTopLevel(HWND window);
  void SyncOverlays();

  DesktopInput& m_input;
  std::unordered_map<HWND, std::unique_ptr<ModelWindow>> m_windows;
  std::vector<std::unique_ptr<OverlayWindow>> m_overlays;
  std::uint64_t m_drawnChanges = ~std::uint64_t{0};
  HWND m_activated = 0;
};

}  // namespace desktop
