/*
 * Qt key events become the window model's input in two steps: a stateless lookup gives the virtual
 * key, then the translator builds the events and keeps the list of keys that are down. Press adds
 * to that list, Release takes the matching entry out, and ReleaseAll empties it. The events come
 * back in the order the model should receive them, and an empty result means there is nothing to
 * pass on.
 */
#include "frontends/desktop/input/KeyTranslator.h"

#include <algorithm>
#include <string_view>

#include "platform/input/KeyChord.h"
#include "platform/input/TypedKey.h"
#include "platform/base/VirtualKeys.h"

namespace desktop {
namespace {

constexpr struct {
  int qtKey;
  UINT virtualKey;
} kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},        {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Menu, VK_APPS},
};

// Keys that the desktop reports but that type nothing the model could use, nor act in it.
constexpr int kSilentKeys[] = {Qt::Key_AltGr, Qt::Key_Meta, Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_CapsLock,
                               Qt::Key_NumLock, Qt::Key_ScrollLock};

platform::Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  platform::Modifiers result = platform::Modifiers::None;
  if (modifiers & Qt::ShiftModifier) result = result | platform::Modifiers::Shift;
  if (modifiers & Qt::ControlModifier) result = result | platform::Modifiers::Control;
  if (modifiers & Qt::AltModifier) result = result | platform::Modifiers::Alt;
  return result;
}

}  // namespace

UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Tested first, because a keypad digit has the same Qt code as the main one and would otherwise
  // pass as a digit key below. Other keypad keys, such as Enter, go on to the table.
  if (modifiers & Qt::KeypadModifier) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_PUNCTUATION;
  }
  for (const auto& named : kNamedKeys) {
    if (named.qtKey == qtKey) return named.virtualKey;
  }
  if (std::find(std::begin(kSilentKeys), std::end(kSilentKeys), qtKey) != std::end(kSilentKeys)) return 0;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
  // Qt's codes for these keys equal the virtual keys, so Key_A (0x41) passes unchanged. This must
  // precede the punctuation range, which includes them.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<UINT>(qtKey);
  // Every other key that types something: punctuation, and the letters of other alphabets.
  if (qtKey > 0 && qtKey < Qt::Key_Escape) return VK_PUNCTUATION;
  return 0;
}

std::vector<platform::InputEvent> KeyTranslator::Press(const QKeyEvent& event) {
  UINT virtualKey = VirtualKeyOf(event.key(), event.modifiers());
  QByteArray text = event.text().toUtf8();
  std::vector<platform::InputEvent> events;
  if (virtualKey == 0) {
    // An input method's text, say: characters without a key of their own.
    for (char byte : text) {
      // The cast matters where char is signed: the UTF-8 bytes of "é", 0xC3 0xA9, would compare as
      // negative and be dropped. They go out as two character inputs.
      if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) events.push_back(platform::CharacterInput{byte});
    }
    return events;
  }
  // Auto-repeat presses arrive here too; one entry per virtual key keeps ReleaseAll from releasing
  // a key twice.
  bool held = std::any_of(m_down.begin(), m_down.end(), [&](const HeldKey& key) { return key.virtualKey == virtualKey; });
  if (!held) m_down.push_back({event.nativeScanCode(), virtualKey});

  std::string_view typed(text.constData(), static_cast<std::size_t>(text.size()));
  platform::AppendKeyPress(virtualKey, ModifiersOf(event.modifiers()), typed, events);
  return events;
}

std::vector<platform::InputEvent> KeyTranslator::Release(const QKeyEvent& event) {
  // A held key repeats as presses alone, as the model expects of a key that stays down.
  if (event.isAutoRepeat()) return {};
  UINT virtualKey = VirtualKeyOf(event.key(), event.modifiers());
  quint32 scanCode = event.nativeScanCode();
  auto held = std::find_if(m_down.begin(), m_down.end(), [&](const HeldKey& key) {
    return scanCode != 0 ? key.scanCode == scanCode : key.virtualKey == virtualKey;
  });
  if (held != m_down.end()) {
    // For Shift+1 let go after Shift, the event says '1' but the entry says VK_PUNCTUATION, and
    // the entry wins. Without an entry, the event's own key stands.
    virtualKey = held->virtualKey;
    m_down.erase(held);
  }
  if (virtualKey == 0) return {};
  return {platform::KeyRelease{virtualKey}};
}

std::vector<platform::InputEvent> KeyTranslator::ReleaseAll() {
  std::vector<platform::InputEvent> events;
  // Backwards, so that after Ctrl then C, C is released while Ctrl is still down.
  for (auto key = m_down.rbegin(); key != m_down.rend(); ++key) events.push_back(platform::KeyRelease{key->virtualKey});
  m_down.clear();
  return events;
}

}  // namespace desktop
