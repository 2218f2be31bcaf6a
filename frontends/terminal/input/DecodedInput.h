#pragma once

#include <cstdint>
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

// The terminal's answer to the question for its background colour, 0xRRGGBB.
struct BackgroundColor {
  std::uint32_t rgb = 0;
};

// The terminal's device attributes, which it sends after answering every question asked before.
struct QueriesAnswered {};

using DecodedInput = std::variant<platform::InputEvent, PastedText, BackgroundColor, QueriesAnswered>;

}  // namespace terminal
