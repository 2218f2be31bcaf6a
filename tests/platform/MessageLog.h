/*
 * Subclasses windows so that their messages are copied into one list, in order of arrival, before
 * the earlier procedure handles them. The static procedure finds its log through one static
 * pointer, so one log serves at a time and has to outlive the messages it records. The destructor
 * puts the earlier procedures back.
 */
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/WindowApi.h"

namespace test {

// Records what reaches the windows it is attached to, then hands it on to their own procedures.
class MessageLog {
 public:
  MessageLog() { s_current = this; }
  ~MessageLog() {
    for (const auto& [window, previous] : m_previous) {
      // Only a window that still has this procedure gets its old one back; one subclassed again
      // later is left as it is.
      if (GetWindowProc(window) == Procedure) SubclassWindow(window, previous);
    }
    s_current = nullptr;
  }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  void Attach(HWND window) { m_previous[window] = SubclassWindow(window, Procedure); }

  std::vector<MSG> Received(HWND window, std::vector<UINT> messages) const {
    std::vector<MSG> found;
    for (const MSG& message : m_received) {
      if (message.hwnd == window && std::find(messages.begin(), messages.end(), message.message) != messages.end())
        found.push_back(message);
    }
    return found;
  }
  const std::vector<MSG>& All() const { return m_received; }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the call, so messages sent while this one is handled come after it in the
    // list.
    s_current->m_received.push_back({window, message, wParam, lParam, 0, {}});
    return CallWindowProc(s_current->m_previous[window], window, message, wParam, lParam);
  }

  static inline MessageLog* s_current = nullptr;
  std::unordered_map<HWND, WNDPROC> m_previous;
  std::vector<MSG> m_received;
};

}  // namespace test
