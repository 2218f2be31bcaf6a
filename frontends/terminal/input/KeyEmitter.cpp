/*
 * Writes key, mouse and character events to the output queue, surrounded by the modifier presses
 * and releases they need. Key and Mouse first call Reconcile to bring m_down in line with the
 * event's modifiers, then emit the event, then hand what Reconcile pressed to ReleaseTemporary.
 * ModifierKey changes m_down from the modifier keys' own reports and tracks the held sides in
 * m_physical, so those modifiers stay down between events.
 */
#include "frontends/terminal/input/KeyEmitter.h"

#include "platform/base/VirtualKeys.h"

namespace terminal {
namespace {

using platform::HasModifier;
using platform::Modifiers;

// The order matters: Reconcile presses in this order and ReleaseTemporary releases in reverse, so
// the presses nest.
constexpr struct {
  Modifiers modifier;
  UINT key;
} kModifierKeys[] = {{Modifiers::Shift, VK_SHIFT}, {Modifiers::Control, VK_CONTROL}, {Modifiers::Alt, VK_MENU}};

Modifiers Without(Modifiers set, Modifiers modifier) {
  return static_cast<Modifiers>(static_cast<unsigned>(set) & ~static_cast<unsigned>(modifier));
}

Modifiers ModifierOfKey(UINT virtualKey) {
  for (const auto& [modifier, key] : kModifierKeys) {
    if (key == virtualKey) return modifier;
  }
  return Modifiers::None;
}

// One bit for each side of each modifier key.
unsigned SideBit(Modifiers modifier, ModifierSide side) {
  // Left sides use the modifier's own bits and right sides the same bits eight higher, so modifier
  // values must stay below 256 to keep them apart.
  return static_cast<unsigned>(modifier) << (side == ModifierSide::Left ? 0 : 8);
}

bool IsPrintableAscii(char character) { return character >= 0x20 && character < 0x7F; }

}  // namespace

// With nothing held, a struck Ctrl+C comes out as Control down, C down, C up, Control up. Until
// modifier keys are reported, a Repeat is also a full press and release.
void KeyEmitter::Key(UINT virtualKey, Modifiers modifiers, KeyAction action, std::string_view text) {
  // Without the modifier keys' own reports a key is struck, whatever the terminal says of it: its
  // release may never come, and a release alone says nothing new.
  bool struck = action == KeyAction::Strike || !m_reportsModifierKeys;
  if (struck && action == KeyAction::Release) return;
  Modifiers pressed = Reconcile(modifiers);
  if (action == KeyAction::Release) {
    Emit(platform::KeyRelease{virtualKey});
  } else {
    PressKey(virtualKey, modifiers, text);
    if (struck) Emit(platform::KeyRelease{virtualKey});
  }
  ReleaseTemporary(pressed);
}

void KeyEmitter::ModifierKey(UINT virtualKey, ModifierSide side, KeyAction action) {
  Modifiers modifier = ModifierOfKey(virtualKey);
  if (modifier == Modifiers::None) return;
  m_reportsModifierKeys = true;
  if (action == KeyAction::Release) {
    m_physical &= ~SideBit(modifier, side);
    // With both Shift keys held, letting go of one emits nothing; the release follows the second.
    // The m_down test prevents a second release when Reconcile has already let the modifier go.
    bool otherSideHeld = (m_physical & (SideBit(modifier, ModifierSide::Left) | SideBit(modifier, ModifierSide::Right))) != 0;
    if (!otherSideHeld && HasModifier(m_down, modifier)) {
      Emit(platform::KeyRelease{virtualKey});
      m_down = Without(m_down, modifier);
    }
    return;
  }
  m_physical |= SideBit(modifier, side);
  m_down = m_down | modifier;
  Emit(platform::KeyPress{virtualKey, 0});
}

void KeyEmitter::Mouse(const platform::InputEvent& event, Modifiers modifiers) {
  Modifiers pressed = Reconcile(modifiers);
  Emit(event);
  ReleaseTemporary(pressed);
}

// Reconcile can press nothing when no modifier is wanted, so its result needs no ReleaseTemporary.
void KeyEmitter::Characters(std::string_view text) {
  // Bytes of text come only with no modifier held.
  Reconcile(Modifiers::None);
  EmitCharacters(text);
}

void KeyEmitter::EmitCharacters(std::string_view text) {
  for (char character : text) Emit(platform::CharacterInput{character});
}

void KeyEmitter::ReleaseAll() {
  ReleaseTemporary(m_down);
  // A side bit left over here would later make the release of the opposite side look as if one
  // were still held.
  m_physical = 0;
}

Modifiers KeyEmitter::Reconcile(Modifiers wanted) {
  Modifiers pressed = Modifiers::None;
  for (const auto& [modifier, key] : kModifierKeys) {
    bool want = HasModifier(wanted, modifier);
    bool down = HasModifier(m_down, modifier);
    if (want && !down) {
      Emit(platform::KeyPress{key, 0});
      m_down = m_down | modifier;
      // Only modifiers pressed here are returned; those already down stay down after the event.
      // m_physical is left alone, as no key was reported.
      pressed = pressed | modifier;
    } else if (!want && down) {
      Emit(platform::KeyRelease{key});
      m_down = Without(m_down, modifier);
      m_physical &= ~(SideBit(modifier, ModifierSide::Left) | SideBit(modifier, ModifierSide::Right));
    }
  }
  return pressed;
}

void KeyEmitter::ReleaseTemporary(Modifiers pressed) {
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    // Checking m_down again keeps a modifier that is already up from being released twice.
    if (!HasModifier(pressed, it->modifier) || !HasModifier(m_down, it->modifier)) continue;
    Emit(platform::KeyRelease{it->key});
    m_down = Without(m_down, it->modifier);
  }
}

void KeyEmitter::PressKey(UINT virtualKey, Modifiers modifiers, std::string_view text) {
  if (text.empty()) {
    // Without text from the terminal, the character is worked out from the key and the modifiers.
    Emit(platform::KeyPress{virtualKey, platform::CharacterForKey(virtualKey, modifiers)});
  } else if (text.size() == 1 && IsPrintableAscii(text[0])) {
    Emit(platform::KeyPress{virtualKey, text[0]});
  } else {
    // Text beyond ASCII has no key of its own in the window system: its bytes follow the key.
    Emit(platform::KeyPress{virtualKey, 0});
    EmitCharacters(text);
  }
}

}  // namespace terminal
