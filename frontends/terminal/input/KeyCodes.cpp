/*
 * Translates the numbers and letters in a terminal's key reports into virtual keys, with the text
 * a key types where the code tells it. The functions keep no state, so each can be called on its
 * own and in any order. Character codes go through KeyForCode, which leans on KeyForAscii for
 * printable ASCII and on KeypadKey for the keypad; modifier keys have their own lookup, because
 * their codes come back from KeyForCode as no key. An unknown number or letter gives 0 or an empty
 * result, not an error.
 */
#include "frontends/terminal/input/KeyCodes.h"

#include "platform/base/VirtualKeys.h"
#include "platform/text/Utf8.h"

namespace terminal {
namespace {

using platform::Modifiers;

// The window system numbers the function keys in a row from F1; Insert is the usual number.
constexpr UINT kInsert = 0x2D;
constexpr UINT FunctionKey(unsigned number) { return VK_F1 + number - 1; }

// The kitty protocol's numbers for keys without text.
constexpr unsigned kMenu = 57363;
constexpr unsigned kKeypadZero = 57399;
constexpr unsigned kKeypadDelete = 57426;
constexpr unsigned kLeftShift = 57441;
constexpr unsigned kRightMeta = 57452;

KeyOfCode KeypadKey(unsigned code) {
  // The caller guarantees a code of at least kKeypadZero. Digits carry their text under
  // VK_PUNCTUATION, unlike the main keyboard's: 57404 gives "5".
  if (code < kKeypadZero + 10) return {VK_PUNCTUATION, std::string(1, static_cast<char>('0' + code - kKeypadZero))};
  constexpr struct {
    unsigned code;
    UINT key;
    const char* text;
  } kKeypad[] = {
      {57409, VK_PUNCTUATION, "."}, {57410, VK_PUNCTUATION, "/"}, {57411, VK_PUNCTUATION, "*"},
      {57412, VK_PUNCTUATION, "-"}, {57413, VK_PUNCTUATION, "+"}, {57414, VK_RETURN, ""},
      {57415, VK_PUNCTUATION, "="}, {57416, VK_PUNCTUATION, ","}, {57417, VK_LEFT, ""},
      {57418, VK_RIGHT, ""},        {57419, VK_UP, ""},           {57420, VK_DOWN, ""},
      {57421, VK_PRIOR, ""},        {57422, VK_NEXT, ""},         {57423, VK_HOME, ""},
      {57424, VK_END, ""},          {57425, kInsert, ""},         {57426, VK_DELETE, ""},
  };
  for (const auto& entry : kKeypad) {
    if (entry.code == code) return {entry.key, entry.text};
  }
  return {};
}

}  // namespace

UINT KeyForAscii(char character) {
  // Virtual keys of letters and digits equal their uppercase ASCII codes, so 'a' and 'A' both give
  // 0x41.
  if (character >= 'a' && character <= 'z') return static_cast<UINT>(character - 'a' + 'A');
  if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
    return static_cast<UINT>(character);
  if (character == ' ') return VK_SPACE;
  return VK_PUNCTUATION;
}

KeyOfCode KeyForCode(unsigned code) {
  switch (code) {
    case 8:
    case 127:
      return {VK_BACK, ""};
    case 9:
      return {VK_TAB, ""};
    case 13:
      return {VK_RETURN, ""};
    case 27:
      return {VK_ESCAPE, ""};
    default:
      break;
  }
  // The key loses the letter's case but the text keeps it: 97 gives key 'A' with text "a".
  if (code >= 0x20 && code < 0x7F) return {KeyForAscii(static_cast<char>(code)), std::string(1, static_cast<char>(code))};
  if (code >= kKeypadZero && code <= kKeypadDelete) return KeypadKey(code);
  if (code == kMenu) return {VK_APPS, ""};
  // The private-use area holds the keys without text: locks, media keys, F13 and beyond.
  bool privateUse = code >= 0xE000 && code <= 0xF8FF;
  // The keypad and menu numbers lie in the private-use range too, so they have to be matched
  // before this test. Below 0xA0 only control codes are left by now.
  if (code < 0xA0 || privateUse) return {};
  std::string text = platform::EncodeUtf8(code);
  if (text.empty()) return {};
  return {VK_PUNCTUATION, text};
}

std::optional<ModifierKeyCode> ModifierKeyForCode(unsigned code) {
  if (code < kLeftShift || code > kRightMeta) return std::nullopt;
  // Left keys come first, then the right ones in the same order: 57448 is 7 past kLeftShift, so
  // index 1 on the right side, the right Control.
  unsigned index = (code - kLeftShift) % 6;  // shift, control, alt, super, hyper, meta
  ModifierSide side = code - kLeftShift < 6 ? ModifierSide::Left : ModifierSide::Right;
  constexpr UINT kKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  // Still a modifier key, so the result is not nullopt, but its key is 0. The test also keeps the
  // index within kKeys.
  if (index >= 3) return ModifierKeyCode{0, side};
  return ModifierKeyCode{kKeys[index], side};
}

UINT KeyForTildeNumber(unsigned number) {
  switch (number) {
    case 1:
    case 7:
      return VK_HOME;
    case 2:
      return kInsert;
    case 3:
      return VK_DELETE;
    case 4:
    case 8:
      return VK_END;
    case 5:
      return VK_PRIOR;
    case 6:
      return VK_NEXT;
    default:
      break;
  }
  // The numbering skips 16 and 22, so the offset grows by one after each gap: 15 is F5, 17 is F6,
  // 21 is F10 and 23 is F11.
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  if (number == 23 || number == 24) return FunctionKey(number - 12);
  if (number == 29) return VK_APPS;
  return 0;
}

UINT KeyForFinalLetter(char letter) {
  switch (letter) {
    case 'A':
      return VK_UP;
    case 'B':
      return VK_DOWN;
    case 'C':
      return VK_RIGHT;
    case 'D':
      return VK_LEFT;
    case 'H':
      return VK_HOME;
    case 'F':
      return VK_END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(static_cast<unsigned>(letter - 'P' + 1));
    default:
      return 0;
  }
}

Modifiers ModifiersFromParameter(unsigned parameter) {
  // Zero counts as no modifiers, which keeps the subtraction from wrapping round. A parameter of 6
  // leaves 5, Shift and Control; higher bits are ignored.
  unsigned bits = parameter > 0 ? parameter - 1 : 0;
  Modifiers modifiers = Modifiers::None;
  if (bits & 1) modifiers = modifiers | Modifiers::Shift;
  if (bits & 2) modifiers = modifiers | Modifiers::Alt;
  if (bits & 4) modifiers = modifiers | Modifiers::Control;
  return modifiers;
}

}  // namespace terminal
