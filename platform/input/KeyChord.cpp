/*
 * Turns a key and its modifiers into the events of a full keyboard. KeyChord takes the character
 * from CharacterForKey unless the caller gives one, and WithModifiers then wraps the key's press
 * and release in the modifier events.
 */
#include "platform/input/KeyChord.h"

#include <iterator>

#include "platform/base/VirtualKeys.h"

namespace platform {
namespace {

// The table order is the press order; walking it backwards for the releases keeps the modifiers
// nested around the events.
constexpr struct {
  Modifiers modifier;
  UINT key;
} kModifierKeys[] = {{Modifiers::Shift, VK_SHIFT}, {Modifiers::Control, VK_CONTROL}, {Modifiers::Alt, VK_MENU}};

}  // namespace

char CharacterForKey(UINT virtualKey, Modifiers modifiers) {
  bool shift = HasModifier(modifiers, Modifiers::Shift);
  bool control = HasModifier(modifiers, Modifiers::Control);
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Control is tested before Shift, so Ctrl+C and Ctrl+Shift+C both give 'C' - 'A' + 1 = 3.
    if (control) return static_cast<char>(virtualKey - 'A' + 1);
    // A letter's key code is its upper-case character, so only the unshifted case needs
    // converting.
    return static_cast<char>(shift ? virtualKey : virtualKey - 'A' + 'a');
  }
  if (virtualKey >= '0' && virtualKey <= '9') return control ? 0 : static_cast<char>(virtualKey);
  switch (virtualKey) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return control ? '\x7F' : '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return '\x1B';
    default:
      return 0;
  }
}

std::vector<InputEvent> WithModifiers(Modifiers modifiers, std::vector<InputEvent> events) {
  std::vector<InputEvent> wrapped;
  for (const auto& [modifier, key] : kModifierKeys) {
    // Character 0: the modifier press itself types nothing.
    if (HasModifier(modifiers, modifier)) wrapped.push_back(KeyPress{key, 0});
  }
  wrapped.insert(wrapped.end(), events.begin(), events.end());
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (HasModifier(modifiers, it->modifier)) wrapped.push_back(KeyRelease{it->key});
  }
  return wrapped;
}

std::vector<InputEvent> KeyChord(UINT virtualKey, Modifiers modifiers) {
  return KeyChord(virtualKey, modifiers, CharacterForKey(virtualKey, modifiers));
}

std::vector<InputEvent> KeyChord(UINT virtualKey, Modifiers modifiers, char character) {
  return WithModifiers(modifiers, {KeyPress{virtualKey, character}, KeyRelease{virtualKey}});
}

}  // namespace platform
