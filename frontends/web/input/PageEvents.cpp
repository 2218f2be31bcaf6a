/*
 * Translates the page's text messages into the input events of the window system. The first word
 * of a message chooses its form, and numbers are checked before they are cast or passed on; a
 * message that is malformed or of an unknown kind yields an empty result. Key messages go through
 * PageKeys, which the caller must keep from one message to the next: it remembers which keys are
 * down, so that releases match presses, and whether Alt currently stands for Ctrl.
 */
#include "frontends/web/input/PageEvents.h"

#include <algorithm>
#include <charconv>

#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/input/TypedKey.h"

namespace web {
namespace {

using platform::Modifiers;

// The words of a line, the last of which may hold spaces of its own.
class Words {
 public:
  explicit Words(std::string_view line) : m_rest(line) {}
  // Splits at a single space, so two in a row give an empty word between them. Past the end it
  // keeps returning empty words, which Number refuses.
  std::string_view Next() {
    std::size_t space = m_rest.find(' ');
    std::string_view word = m_rest.substr(0, space);
    m_rest = space == std::string_view::npos ? std::string_view() : m_rest.substr(space + 1);
    return word;
  }
  std::optional<int> Number() {
    std::string_view word = Next();
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12px"
    // is refused, not read as 12. A minus sign is accepted, which leaves the range to the caller.
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
  }
  std::optional<POINT> Point() {
    std::optional<int> x = Number();
    std::optional<int> y = Number();
    if (!x || !y) return std::nullopt;
    return POINT{*x, *y};
  }
  std::string_view Rest() const { return m_rest; }

 private:
  std::string_view m_rest;
};

// The virtual key codes of the digit keys equal their ASCII codes.
bool IsLineDigit(UINT virtualKey) { return virtualKey >= '1' && virtualKey <= '8'; }

// The model hit-tests the frame that the page draws; the page itself asks only for the system
// menu, at a right click on a window's background.
bool IsFrameCommand(int command) { return command == static_cast<int>(SC_MOUSEMENU); }

std::optional<platform::MouseButton> ButtonOf(std::string_view word) {
  if (word == "L") return platform::MouseButton::Left;
  if (word == "R") return platform::MouseButton::Right;
  return std::nullopt;
}

}  // namespace

// Auto-repeat presses a held key again; kept once, it is gone after one release.
void PageKeys::Down(UINT virtualKey) {
  if (!IsDown(virtualKey)) m_down.push_back(virtualKey);
}

bool PageKeys::IsDown(UINT virtualKey) const {
  return std::find(m_down.begin(), m_down.end(), virtualKey) != m_down.end();
}

// Alt pressed alone is first reported as Ctrl, and the next key decides. Alt then 3 gives Ctrl
// down, 3 down. Alt then F gives Ctrl down, Ctrl up, Alt down, then the press of F.
std::vector<platform::InputEvent> PageKeys::Press(UINT virtualKey, Modifiers modifiers, std::string_view text) {
  std::vector<platform::InputEvent> events;
  if (virtualKey == VK_MENU) {
    // Repeats of a held Alt add nothing, whichever key it is reported as.
    if (m_altAsControl || IsDown(VK_MENU)) return events;
    if (!HasModifier(modifiers, Modifiers::Control) && !IsDown(VK_CONTROL)) {
      m_altAsControl = true;
      events.push_back(platform::KeyPress{VK_CONTROL, 0});
      return events;
    }
  }
  if (m_altAsControl) {
    // The digit goes out without text, so it types nothing, and Alt goes on standing for Ctrl for
    // further digits.
    if (IsLineDigit(virtualKey)) {
      Down(virtualKey);
      events.push_back(platform::KeyPress{virtualKey, 0});
      return events;
    }
    // Ctrl is released before Alt is pressed, so the two are not seen held together. Alt is
    // recorded ahead of the new key, which lets ReleaseAll release them in the opposite order.
    m_altAsControl = false;
    events.push_back(platform::KeyRelease{VK_CONTROL});
    events.push_back(platform::KeyPress{VK_MENU, 0});
    Down(VK_MENU);
  }
  Down(virtualKey);
  // A browser gives Ctrl with a sign the sign's text: with Ctrl held a key types by the rule only.
  std::string_view typed = HasModifier(modifiers, Modifiers::Control) ? std::string_view() : text;
  platform::AppendKeyPress(virtualKey, modifiers, typed, events);
  return events;
}

std::vector<platform::InputEvent> PageKeys::Release(UINT virtualKey) {
  // While it stands for Ctrl, Alt is not in m_down, so its release has to be answered here, with
  // the key that was reported as pressed.
  if (m_altAsControl && virtualKey == VK_MENU) {
    m_altAsControl = false;
    return {platform::KeyRelease{VK_CONTROL}};
  }
  auto held = std::find(m_down.begin(), m_down.end(), virtualKey);
  // A key that is not recorded as down, such as one already let go by ReleaseAll, gives no second
  // release.
  if (held == m_down.end()) return {};
  m_down.erase(held);
  return {platform::KeyRelease{virtualKey}};
}

// Once the page loses the focus, the browser no longer tells it of keys let go, so every key still
// held is released here, the latest first.
std::vector<platform::InputEvent> PageKeys::ReleaseAll() {
  std::vector<platform::InputEvent> events;
  if (m_altAsControl) events.push_back(platform::KeyRelease{VK_CONTROL});
  m_altAsControl = false;
  for (auto key = m_down.rbegin(); key != m_down.rend(); ++key) events.push_back(platform::KeyRelease{*key});
  m_down.clear();
  return events;
}

PageEvent ReadPageEvent(std::string_view line, PageKeys& keys) {
  PageEvent result;
  std::size_t newline = line.find('\n');
  // Only the first line is split into words; a paste or a drop takes what lies beyond it from the
  // whole message.
  Words words(line.substr(0, newline));
  std::string_view kind = words.Next();
  if (kind == "key") {
    std::optional<int> key = words.Number();
    std::optional<int> modifiers = words.Number();
    if (key && modifiers && *key > 0 && *key < 256 && *modifiers >= 0 && *modifiers < 8) {
      // The text is all that follows the space after the modifiers, so a typed space arrives
      // intact.
      result.events = keys.Press(static_cast<UINT>(*key), static_cast<Modifiers>(*modifiers), words.Rest());
    }
  } else if (kind == "keyup") {
    if (std::optional<int> key = words.Number(); key && *key > 0 && *key < 256) {
      result.events = keys.Release(static_cast<UINT>(*key));
    }
  } else if (kind == "blur") {
    result.events = keys.ReleaseAll();
  } else if (kind == "paste") {
    // The whole text, line breaks too: where it stops is the edit field's rule.
    std::string_view text = line.size() > kind.size() ? line.substr(kind.size() + 1) : std::string_view();
    result.events.push_back(platform::TextPaste{std::string(text)});
  } else if (kind == "press" || kind == "release") {
    std::optional<platform::MouseButton> button = ButtonOf(words.Next());
    std::optional<POINT> point = words.Point();
    if (!button || !point) return result;
    // A release needs no click count; a press without a count of 1 or 2 is dropped.
    if (kind == "release") {
      result.events.push_back(platform::MouseRelease{*button, *point});
    } else if (std::optional<int> count = words.Number(); count && (*count == 1 || *count == 2)) {
      auto clicks = *count == 2 ? platform::ClickCount::Double : platform::ClickCount::Single;
      result.events.push_back(platform::MousePress{*button, *point, clicks});
    }
  } else if (kind == "move") {
    if (std::optional<POINT> point = words.Point()) result.events.push_back(platform::MouseMove{*point});
  } else if (kind == "wheel") {
    std::optional<POINT> point = words.Point();
    std::optional<int> notches = words.Number();
    if (point && notches) result.events.push_back(platform::MouseWheel{*point, *notches});
  } else if (kind == "frame") {
    if (std::optional<int> command = words.Number(); command && IsFrameCommand(*command)) {
      result.events.push_back(platform::FrameCommand{static_cast<UINT>(*command)});
    }
  } else if (kind == "drop") {
    std::optional<POINT> point = words.Point();
    if (!point || newline == std::string_view::npos) return result;
    platform::FileDrop drop;
    drop.point = *point;
    std::string_view paths = line.substr(newline + 1);
    // Paths stand one to a line because they may hold spaces, and empty lines are skipped: "drop
    // 10 20", "/a b", "" and "/c" on four lines drop two files at (10, 20).
    while (!paths.empty()) {
      std::size_t end = paths.find('\n');
      if (end != 0) drop.paths.emplace_back(paths.substr(0, end));
      paths = end == std::string_view::npos ? std::string_view() : paths.substr(end + 1);
    }
    if (!drop.paths.empty()) result.events.push_back(std::move(drop));
  } else if (kind == "screen") {
    std::optional<int> width = words.Number();
    std::optional<int> height = words.Number();
    // The size is handed back beside the events, not as one of them, and is left unset unless both
    // sides are positive.
    if (width && height && *width > 0 && *height > 0) result.screen = SIZE{*width, *height};
  } else if (kind == "notice") {
    result.events.push_back(platform::FrontEndNotice{std::string(words.Rest())});
  } else if (kind == "wake") {
    result.events.push_back(platform::Wakeup{});
  }
  return result;
}

}  // namespace web
