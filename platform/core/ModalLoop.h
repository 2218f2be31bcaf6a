#pragma once

#include <optional>

#include "platform/base/Messages.h"

namespace platform {

// A nested message loop that runs until End is called: the loop of a modal dialog, of a message
// box, of a menu or of a window's keyboard move. Each message it takes goes first to the
// message-filter hook (unless the loop has no filter code), then to the loop's own handling (the
// dialog manager, the menu's keys), then is translated and dispatched. When the input ends the
// loop ends with -1.
class ModalLoop {
 public:
  explicit ModalLoop(std::optional<int> filterCode) : m_filterCode(filterCode) {}
  virtual ~ModalLoop() = default;
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  int Run();
  void End(int result);

  // The filter code of the loop that runs innermost, the one that takes messages now; nothing
  // outside every loop or inside one without a code.
  static std::optional<int> InnermostFilterCode();

 protected:
  // TRUE when the loop's own handling took the message, which then is neither translated nor
  // dispatched.
  virtual bool HandleModalMessage(MSG&) { return false; }
  // Asked before each message: FALSE ends the loop with -1 (its window is gone, say).
  virtual bool CanContinue() const { return true; }

 private:
  std::optional<int> m_filterCode;
  std::optional<int> m_result;
};

}  // namespace platform
