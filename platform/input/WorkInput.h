#pragma once

#include <deque>
#include <optional>

#include "platform/input/InputEvent.h"

namespace platform {

// The input that comes while the program works without asking for it (a long drop). It waits, in
// its order, for the next modal loop, and it tells when the user asked to stop the work: Escape
// stops it and is used up, so that no window takes it as its own Escape afterwards; a close
// request (the frame's Close, Alt+F4) stops it and still waits, so that the window closes once
// the work has stopped.
class WorkInput {
 public:
  // Keeps `event` unless it is used up; true when it stops the work. `altDown` is Alt as the
  // keyboard has it now, before the input held so far.
  bool Hold(const InputEvent& event, bool altDown);
  std::optional<InputEvent> Next();
  bool IsEmpty() const { return m_held.empty(); }

 private:
  std::deque<InputEvent> m_held;
  // Alt after the held input: a key held here reaches the keyboard only when it is handed on.
  bool m_altDown = false;
};

}  // namespace platform
