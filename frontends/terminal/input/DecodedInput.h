#pragma once

#include <string>
#include <variant>

#include "platform/core/InputEvent.h"

namespace terminal {

// Text the terminal delivered between its paste brackets: typed text, or the paths of files that
// were dropped on the terminal.
struct PastedText {
  std::string text;
};

using DecodedInput = std::variant<platform::InputEvent, PastedText>;

}  // namespace terminal
