#pragma once

#include <deque>
#include <string_view>

#include "frontends/terminal/input/DecodedInput.h"
#include "platform/input/KeyChord.h"

namespace terminal {

// How much the terminal said about one key. A classic terminal only says that a key was struck;
// the extended keyboard forms tell its press, its repeats and its release apart.
enum class KeyAction { Strike, Press, Repeat, Release };

// The modifier keys a terminal can report on their own.
enum class ModifierSide { Left, Right };

// Turns keys and mouse events as the terminal reports them into the window system's events, and
// keeps the modifier keys that the window system believes down in step with the terminal. Where
// the terminal reports the modifier keys themselves (the kitty keyboard protocol with all keys as
// escape codes), they go down and up as the user presses them; a modifier that an event comes
// with but whose key was not reported down wraps that event in its press and release. Every event
// says which modifiers are held: one believed down that it lacks is let go before it, so that a
// lost release never turns later typing into shortcuts.
class KeyEmitter {
 public:
  explicit KeyEmitter(std::deque<DecodedInput>& output) : m_output(output) {}

  // `text` is what the key types (UTF-8), when the terminal said so; otherwise the character
  // follows from the key and the modifiers.
  void Key(UINT virtualKey, platform::Modifiers modifiers, KeyAction action, std::string_view text = {});
  // A modifier key reported on its own: VK_SHIFT, VK_CONTROL or VK_MENU.
  void ModifierKey(UINT virtualKey, ModifierSide side, KeyAction action);
  void Mouse(const platform::InputEvent& event, platform::Modifiers modifiers);
  // Characters without a key of their own.
  void Characters(std::string_view text);
  // The terminal lost the focus: it will not report the releases of keys held now.
  void ReleaseAll();

  bool ReportsModifierKeys() const { return m_reportsModifierKeys; }

 private:
  void Emit(const platform::InputEvent& event) { m_output.emplace_back(event); }
  // Presses the modifiers of `wanted` that are up and releases those that are down but not wanted.
  // Returns the ones it pressed.
  platform::Modifiers Reconcile(platform::Modifiers wanted);
  void ReleaseTemporary(platform::Modifiers pressed);
  void PressKey(UINT virtualKey, platform::Modifiers modifiers, std::string_view text);
  void EmitCharacters(std::string_view text);

  std::deque<DecodedInput>& m_output;
  bool m_reportsModifierKeys = false;
  platform::Modifiers m_down = platform::Modifiers::None;  // as the window system was told
  unsigned m_physical = 0;                                 // which sides of which modifiers are held
};

}  // namespace terminal
