#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Messages.h"

class CWnd;
class CWinApp;

namespace platform {

// What the framework keeps about windows: the objects attached to them for good, the objects
// made on the fly for windows without one, and the message each window procedure is handling.
// A window that goes takes its entries with it.
struct FrameworkState {
  FrameworkState();
  ~FrameworkState();

  // The object attached to the window for good, or nullptr.
  CWnd* FindPermanent(HWND window) {
    const FoundObject& found = m_found[window % m_found.size()];
    return found.window == window && window != 0 ? found.object : FindPermanentInAll(window);
  }
  void AttachPermanent(HWND window, CWnd* object);
  void DetachPermanent(HWND window);

  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  std::vector<MSG> handling;
  CWinApp* application = nullptr;

 private:
  CWnd* FindPermanentInAll(HWND window);

  std::unordered_map<HWND, CWnd*> m_permanent;
  // The objects found last, by the low bits of their windows' handles: every message to a window
  // with an object asks for it, and a lookup in the map would cost more than the rest of the way.
  struct FoundObject {
    HWND window = 0;
    CWnd* object = nullptr;
  };
  std::array<FoundObject, 64> m_found{};
};

// Asked on every message, so it is found without a call.
inline FrameworkState& Framework() {
  static FrameworkState state;
  return state;
}

}  // namespace platform
