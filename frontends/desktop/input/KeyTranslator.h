#pragma once

#include <QKeyEvent>
#include <vector>

#include "platform/input/InputEvent.h"

namespace desktop {

// The virtual key of a Qt key, 0 for a key the window model has no use for. Digits of the keypad
// are not the digit keys of the main keyboard: they count as punctuation, which types its digit.
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// Turns the desktop's key events into the model's input, and remembers which keys are down so
// that none stays down when the window loses the keyboard in the middle of a chord.
class KeyTranslator {
 public:
  std::vector<platform::InputEvent> Press(const QKeyEvent& event);
  std::vector<platform::InputEvent> Release(const QKeyEvent& event);
  // The keyboard went to another window: every key still down is released, the last pressed first.
  std::vector<platform::InputEvent> ReleaseAll();

 private:
  struct HeldKey {
    quint32 scanCode;  // 0 for a key made by a program rather than a keyboard
    UINT virtualKey;
  };
  // A key is released as the key it was pressed as, even if the modifiers changed meanwhile
  // (Shift+1 pressed as "!", released after Shift as "1").
  std::vector<HeldKey> m_down;
};

}  // namespace desktop
