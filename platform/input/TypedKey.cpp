/*
 * Turns a reported key and its text into input events, trying the fixed character rule first and
 * the text second, which counts only for keys that type.
 */
#include "platform/input/TypedKey.h"

#include "platform/base/VirtualKeys.h"

namespace platform {
namespace {

bool IsLetterOrDigit(UINT virtualKey) {
  return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
}

bool CharacterByRule(UINT virtualKey, Modifiers modifiers) {
  switch (virtualKey) {
    case VK_RETURN:
    case VK_TAB:
    case VK_BACK:
    case VK_ESCAPE:
    case VK_SPACE:
      return true;
    default:
      // With Alt held as well, the reported text decides, since AltGr can arrive as Ctrl+Alt.
      return IsLetterOrDigit(virtualKey) && HasModifier(modifiers, Modifiers::Control) &&
             !HasModifier(modifiers, Modifiers::Alt);
  }
}

bool TypesText(UINT virtualKey) { return IsLetterOrDigit(virtualKey) || virtualKey == VK_PUNCTUATION; }

}  // namespace

void AppendKeyPress(UINT virtualKey, Modifiers modifiers, std::string_view text, std::vector<InputEvent>& events) {
  if (CharacterByRule(virtualKey, modifiers)) {
    events.push_back(KeyPress{virtualKey, CharacterForKey(virtualKey, modifiers)});
  } else if (!TypesText(virtualKey) || text.empty() || static_cast<unsigned char>(text[0]) < 0x20) {
    events.push_back(KeyPress{virtualKey, 0});
  } else if (text.size() == 1) {
    events.push_back(KeyPress{virtualKey, text[0]});
  } else {
    // A KeyPress holds one byte, so a two-byte "é" gives a press with character 0, then two
    // CharacterInput events in byte order.
    events.push_back(KeyPress{virtualKey, 0});
    for (char byte : text) events.push_back(CharacterInput{byte});
  }
}

}  // namespace platform
