#pragma once

#include <optional>

#include "platform/core/InputEvent.h"

namespace platform {

// Where the modal loops take input from once every message is handled and every window painted.
// A front end draws the windows' state when asked and then waits for the user; no event means
// that the input has ended (the terminal or the desktop window was closed), and every modal loop
// then ends with -1.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual std::optional<InputEvent> NextEvent() = 0;
};

}  // namespace platform
