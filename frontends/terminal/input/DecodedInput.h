#pragma once

#include <string>
#include <variant>

#include "platform/input/InputEvent.h"

namespace terminal {

// Text the terminal delivered between its paste brackets: typed text, or the paths of files that
// were dropped on the terminal. `cut` when the paste was longer than the decoder keeps: `text` is
// then its beginning.
struct PastedText {
  std::string text;
  bool cut = false;
};

using DecodedInput = std::variant<platform::InputEvent, PastedText>;

}  // namespace terminal
