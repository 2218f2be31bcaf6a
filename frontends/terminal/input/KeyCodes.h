#pragma once

#include <optional>
#include <string>

#include "frontends/terminal/input/KeyEmitter.h"

// The numbers by which terminals name keys, and the window system's keys they stand for. A key
// the window system has no number for comes back as 0: the front end drops it.
namespace terminal {

// A key as the kitty keyboard protocol and xterm's modifyOtherKeys name it: a Unicode code point,
// or a number of the private-use area for a key without text.
struct KeyOfCode {
  UINT virtualKey = 0;
  std::string text;  // what the key types without modifiers (UTF-8); empty for none
};
KeyOfCode KeyForCode(unsigned code);

// A modifier key reported on its own, by its number in the kitty keyboard protocol.
struct ModifierKeyCode {
  UINT virtualKey;
  ModifierSide side;
};
std::optional<ModifierKeyCode> ModifierKeyForCode(unsigned code);

// "CSI number ~" and "CSI 1 ; modifiers letter": the editing, cursor and function keys.
UINT KeyForTildeNumber(unsigned number);
UINT KeyForFinalLetter(char letter);
// The keys of the main keyboard that type ASCII.
UINT KeyForAscii(char character);

// The terminal's modifier parameter: 1 plus a bit for Shift (1), Alt (2) and Ctrl (4).
platform::Modifiers ModifiersFromParameter(unsigned parameter);

}  // namespace terminal
