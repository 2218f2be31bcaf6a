#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

enum class Modifiers : unsigned { None = 0, Shift = 1, Control = 2, Alt = 4 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasModifier(Modifiers set, Modifiers modifier) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(modifier)) != 0;
}

// The character a key of the main keyboard types with the given modifiers held, as a keyboard
// with the US layout and without Caps Lock types it; 0 for none.
char CharacterForKey(UINT virtualKey, Modifiers modifiers);

// A key pressed while the modifiers are held, as the events of a keyboard that reports every key:
// Shift, Ctrl and Alt pressed in that order, the key pressed and released, the modifiers released
// in the opposite order. For a front end whose device reports only chords (a terminal's Ctrl+1),
// and for scripts. The key types `character` (as KeyPress has it), by default the one that
// CharacterForKey gives.
std::vector<InputEvent> KeyChord(UINT virtualKey, Modifiers modifiers);
std::vector<InputEvent> KeyChord(UINT virtualKey, Modifiers modifiers, char character);

// The same modifiers held around any events: a click with Shift, say.
std::vector<InputEvent> WithModifiers(Modifiers modifiers, std::vector<InputEvent> events);

}  // namespace platform
