#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Messages.h"

class CWnd;
class CWinApp;

namespace platform {

// What the framework keeps about windows: the objects attached to them for good, the objects
// made on the fly for windows without one, and the message each window procedure is handling.
// A window that goes takes its entries with it.
struct FrameworkState {
  FrameworkState();
  ~FrameworkState();

  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  std::vector<MSG> handling;
  CWinApp* application = nullptr;
};

// Asked on every message, so it is found without a call.
inline FrameworkState& Framework() {
  static FrameworkState state;
  return state;
}

}  // namespace platform
