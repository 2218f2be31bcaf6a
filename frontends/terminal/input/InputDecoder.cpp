#include "frontends/terminal/input/InputDecoder.h"

#include <algorithm>
#include <utility>

#include "frontends/terminal/input/KeyCodes.h"
#include "frontends/terminal/screen/TerminalBackground.h"
#include "platform/base/VirtualKeys.h"
#include "platform/text/Utf8.h"

namespace terminal {
namespace {

using platform::HasModifier;
using platform::Modifiers;

constexpr char kEscape = '\x1B';
constexpr char kBell = '\x07';
constexpr std::string_view kPasteEnd = "\x1B[201~";
// Key sequences are short; the terminal's replies to queries are the longest we expect.
constexpr std::size_t kLongestSequence = 64;
constexpr unsigned kLargestNumber = 1u << 24;

bool IsFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

std::optional<unsigned> Part(const std::vector<std::vector<std::optional<unsigned>>>& fields, std::size_t field,
                             std::size_t part) {
  if (field >= fields.size() || part >= fields[field].size()) return std::nullopt;
  return fields[field][part];
}

KeyAction ActionFromParameter(std::optional<unsigned> type) {
  switch (type.value_or(1)) {
    case 2:
      return KeyAction::Repeat;
    case 3:
      return KeyAction::Release;
    default:
      return KeyAction::Press;
  }
}

bool HasControlOrAlt(Modifiers modifiers) {
  return HasModifier(modifiers, Modifiers::Control) || HasModifier(modifiers, Modifiers::Alt);
}

}  // namespace

void InputDecoder::Add(char byte) {
  m_quiet = 0;
  if (m_inPaste) {
    AddToPaste(byte);
    return;
  }
  if (m_skipping != Skipping::Nothing) {
    Skip(byte);
    return;
  }
  m_pending.push_back(byte);
  Parse();
}

void InputDecoder::Parse() {
  Parsed parsed = ParseNext(m_pending);
  switch (parsed.outcome) {
    case Outcome::Incomplete:
      if (m_pending.size() > kLongestControlString) {
        // Only a control string grows this long: skip it to its end.
        m_previousSkipped = m_pending.back();
        m_pending.clear();
        m_skipping = Skipping::ControlString;
      }
      return;
    case Outcome::TooLong:
      m_pending.clear();
      m_skipping = Skipping::ControlSequence;
      return;
    case Outcome::Done:
    case Outcome::Dropped: {
      // The bytes after the decoded ones begin something new, or were the byte that broke off
      // the sequence before them.
      std::string rest = m_pending.substr(parsed.length);
      m_pending.clear();
      Add(rest);
      return;
    }
  }
}

void InputDecoder::Timeout(int milliseconds) {
  m_quiet += milliseconds;
  if (m_inPaste) {
    if (m_quiet >= kPasteQuietLimit) FinishPaste();
    return;
  }
  if (HoldsOnlyEscapes() && m_quiet >= kEscapeDelay) Settle();
}

std::optional<int> InputDecoder::WaitLimit() const {
  if (m_inPaste) return std::max(0, kPasteQuietLimit - m_quiet);
  if (HoldsOnlyEscapes()) return std::max(0, kEscapeDelay - m_quiet);
  return std::nullopt;
}

bool InputDecoder::HoldsOnlyEscapes() const {
  return m_skipping == Skipping::Nothing && !m_pending.empty() &&
         std::all_of(m_pending.begin(), m_pending.end(), [](char byte) { return byte == kEscape; });
}

std::optional<DecodedInput> InputDecoder::Next() {
  if (m_output.empty()) return std::nullopt;
  DecodedInput input = std::move(m_output.front());
  m_output.pop_front();
  return input;
}

// Escapes with nothing after them are the Escape key.
void InputDecoder::Settle() {
  for (std::size_t i = 0; i < m_pending.size(); ++i) m_keys.Key(VK_ESCAPE, Modifiers::None, KeyAction::Strike);
  m_pending.clear();
}

InputDecoder::Parsed InputDecoder::ParseNext(std::string_view bytes) {
  auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == static_cast<unsigned char>(kEscape)) return ParseESC(bytes, Modifiers::None);
  if (byte < 0x20 || byte == 0x7F) {
    ControlByte(bytes[0], Modifiers::None);
    return {Outcome::Done, 1};
  }
  if (byte < 0x80) {
    Printable(bytes[0], Modifiers::None);
    return {Outcome::Done, 1};
  }
  return ParseUTF8(bytes);
}

// ESC [ ... a control sequence; ESC O x a key of the keypad's application mode; ESC ] ..., ESC P
// ..., ESC _ ... strings from the terminal; ESC ESC [ ... a key with Alt; ESC and a key: that key
// with Alt.
InputDecoder::Parsed InputDecoder::ParseESC(std::string_view bytes, Modifiers extra) {
  if (bytes.size() < 2) return {Outcome::Incomplete};
  char next = bytes[1];
  switch (next) {
    case '[':
      return ParseCSI(bytes, extra);
    case 'O':
      return ParseSS3(bytes, extra);
    case ']':
      return ParseOSC(bytes);
    case 'P':
    case '_':
    case '^':
    case 'X':
      return ParseControlString(bytes, false);
    default:
      break;
  }
  if (next == kEscape) {
    if (bytes.size() < 3) return {Outcome::Incomplete};
    if (!HasModifier(extra, Modifiers::Alt) && (bytes[2] == '[' || bytes[2] == 'O')) {
      Parsed inner = ParseESC(bytes.substr(1), Modifiers::Alt);
      if (inner.outcome == Outcome::Incomplete) return inner;
      return {inner.outcome, inner.length + 1};
    }
    m_keys.Key(VK_ESCAPE, extra, KeyAction::Strike);
    return {Outcome::Done, 1};
  }
  auto byte = static_cast<unsigned char>(next);
  if (byte < 0x20 || byte == 0x7F) {
    ControlByte(next, extra | Modifiers::Alt);
    return {Outcome::Done, 2};
  }
  if (byte < 0x80) {
    Printable(next, extra | Modifiers::Alt);
    return {Outcome::Done, 2};
  }
  // Alt with a character beyond ASCII selects nothing: the character is typed.
  return {Outcome::Dropped, 1};
}

// CSI parameters intermediates final, where the parameter bytes are 0x30 to 0x3F, the
// intermediate bytes 0x20 to 0x2F and the final byte 0x40 to 0x7E. Two older forms share the
// start: the classic mouse report CSI M and three bytes, and the Linux console's F1 to F5, CSI [ A
// to CSI [ E.
InputDecoder::Parsed InputDecoder::ParseCSI(std::string_view bytes, Modifiers extra) {
  if (bytes.size() < 3) return {Outcome::Incomplete};
  if (bytes[2] == 'M') {
    if (bytes.size() < 6) return {Outcome::Incomplete};
    ClassicMouse(bytes[3], bytes[4], bytes[5]);
    return {Outcome::Done, 6};
  }
  if (bytes[2] == '[') {
    if (bytes.size() < 4) return {Outcome::Incomplete};
    if (bytes[3] < 'A' || bytes[3] > 'E') return {Outcome::Dropped, 4};
    m_keys.Key(VK_F1 + static_cast<UINT>(bytes[3] - 'A'), extra, KeyAction::Strike);
    return {Outcome::Done, 4};
  }
  std::size_t end = 2;
  while (end < bytes.size() && !IsFinalByte(static_cast<unsigned char>(bytes[end]))) {
    // Any other byte breaks the sequence off; it is read again on its own.
    if (!IsParameterOrIntermediate(static_cast<unsigned char>(bytes[end]))) return {Outcome::Dropped, end};
    if (++end > kLongestSequence) return {Outcome::TooLong, end};
  }
  if (end == bytes.size()) return {Outcome::Incomplete};
  Dispatch(bytes.substr(2, end - 2), bytes[end], extra);
  return {Outcome::Done, end + 1};
}

// SS3 letter; some terminals put the modifier parameter between, as in SS3 5 A.
InputDecoder::Parsed InputDecoder::ParseSS3(std::string_view bytes, Modifiers extra) {
  if (bytes.size() < 3) return {Outcome::Incomplete};
  std::size_t final = 2;
  Modifiers modifiers = extra;
  if (bytes[2] >= '1' && bytes[2] <= '9') {
    if (bytes.size() < 4) return {Outcome::Incomplete};
    modifiers = modifiers | ModifiersFromParameter(static_cast<unsigned>(bytes[2] - '0'));
    final = 3;
  }
  char letter = bytes[final];
  // The keypad in application mode.
  constexpr std::string_view kKeypadLetters = "jklmnopqrstuvwxyX";
  constexpr std::string_view kKeypadText = "*+,-./0123456789=";
  if (letter == 'M') {
    m_keys.Key(VK_RETURN, modifiers, KeyAction::Strike);
  } else if (auto at = kKeypadLetters.find(letter); at != std::string_view::npos) {
    m_keys.Key(VK_PUNCTUATION, modifiers, KeyAction::Strike, kKeypadText.substr(at, 1));
  } else if (UINT key = KeyForFinalLetter(letter)) {
    m_keys.Key(key, modifiers, KeyAction::Strike);
  } else {
    return {Outcome::Dropped, final + 1};
  }
  return {Outcome::Done, final + 1};
}

// A string ended by ST (ESC \), or for OSC also by BEL. An Escape not followed by "\" ends the
// string too: the Escape begins what comes next.
InputDecoder::Parsed InputDecoder::ParseControlString(std::string_view bytes, bool endsWithBell) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (endsWithBell && bytes[i] == kBell) return {Outcome::Dropped, i + 1};
    if (bytes[i] != kEscape) continue;
    if (i + 1 == bytes.size()) return {Outcome::Incomplete};
    return {Outcome::Dropped, bytes[i + 1] == '\\' ? i + 2 : i};
  }
  return {Outcome::Incomplete};
}

// OSC strings are dropped too, but for the answer to the question for the background colour.
InputDecoder::Parsed InputDecoder::ParseOSC(std::string_view bytes) {
  Parsed parsed = ParseControlString(bytes, true);
  if (parsed.outcome != Outcome::Dropped) return parsed;
  std::string_view body = bytes.substr(2, parsed.length - 2);
  if (body.ends_with(kBell)) body.remove_suffix(1);
  if (body.ends_with("\x1B\\")) body.remove_suffix(2);
  constexpr std::string_view kBackground = "11;";
  if (body.starts_with(kBackground)) {
    if (std::optional<std::uint32_t> rgb = ParseColorReply(body.substr(kBackground.size())))
      m_output.emplace_back(BackgroundColor{*rgb});
  }
  return parsed;
}

// A character beyond ASCII once all its bytes are there. A byte that begins no well-formed
// sequence is passed on alone, to be shown as a replacement.
InputDecoder::Parsed InputDecoder::ParseUTF8(std::string_view bytes) {
  platform::PrefixReading reading = platform::ReadUtf8Prefix(bytes);
  if (reading.kind == platform::Utf8Prefix::Incomplete) return {Outcome::Incomplete};
  m_keys.Characters(bytes.substr(0, reading.length));
  return {Outcome::Done, reading.length};
}

// The control bytes that keys send: Ctrl with a letter, Enter, Tab, Backspace.
void InputDecoder::ControlByte(char byte, Modifiers extra) {
  bool controlHIsBackspace = m_options.backspaceSendsControlH;
  switch (byte) {
    case '\0':
      m_keys.Key(VK_SPACE, extra | Modifiers::Control, KeyAction::Strike);
      return;
    case '\b':
      m_keys.Key(VK_BACK, controlHIsBackspace ? extra : extra | Modifiers::Control, KeyAction::Strike);
      return;
    case '\x7F':
      m_keys.Key(VK_BACK, controlHIsBackspace ? extra | Modifiers::Control : extra, KeyAction::Strike);
      return;
    case '\t':
      m_keys.Key(VK_TAB, extra, KeyAction::Strike);
      return;
    case '\n':
    case '\r':
      m_keys.Key(VK_RETURN, extra, KeyAction::Strike);
      return;
    default:
      break;
  }
  if (byte >= 1 && byte <= 26)
    m_keys.Key(static_cast<UINT>('A' + byte - 1), extra | Modifiers::Control, KeyAction::Strike);
  else
    m_keys.Key(VK_PUNCTUATION, extra | Modifiers::Control, KeyAction::Strike);
}

void InputDecoder::Printable(char byte, Modifiers extra) {
  UINT key = KeyForAscii(byte);
  // A classic terminal has no Ctrl+digit: Alt+1 to Alt+8 stand for Ctrl+1 to Ctrl+8.
  if (HasModifier(extra, Modifiers::Alt) && !HasModifier(extra, Modifiers::Control) && byte >= '1' && byte <= '8') {
    m_keys.Key(key, Modifiers::Control, KeyAction::Strike);
    return;
  }
  m_keys.Key(key, extra, KeyAction::Strike, HasModifier(extra, Modifiers::Control) ? "" : std::string_view(&byte, 1));
}

void InputDecoder::Dispatch(std::string_view body, char final, Modifiers extra) {
  char prefix = 0;
  if (!body.empty() && body[0] >= '<' && body[0] <= '?') {
    prefix = body[0];
    body.remove_prefix(1);
  }
  // Intermediate bytes mark sequences that no key sends.
  if (std::any_of(body.begin(), body.end(), [](char byte) { return byte < 0x30; })) return;

  Fields fields(1);
  fields.back().emplace_back();
  for (char byte : body) {
    if (byte == ';') {
      fields.emplace_back();
      fields.back().emplace_back();
    } else if (byte == ':') {
      fields.back().emplace_back();
    } else if (byte >= '0' && byte <= '9') {
      std::optional<unsigned>& number = fields.back().back();
      number = number.value_or(0) * 10 + static_cast<unsigned>(byte - '0');
      // No key has a number this large: such a sequence means nothing here.
      if (*number > kLargestNumber) return;
    }
  }

  if (prefix == '<' && (final == 'M' || final == 'm')) {
    SgrMouse(fields, final == 'M');
    return;
  }
  // Other private sequences are the terminal's answers to our queries; only the last is told.
  if (prefix == '?' && final == 'c') {
    m_output.emplace_back(QueriesAnswered{});
    return;
  }
  if (prefix != 0) return;

  switch (final) {
    case 'u':
      KittyKey(fields, extra);
      return;
    case '~': {
      unsigned number = Part(fields, 0, 0).value_or(0);
      if (number == 27) {
        ModifyOtherKeys(fields, extra);
      } else if (number == 200) {
        m_inPaste = true;
        m_paste.clear();
        m_pasteCut = false;
      } else {
        FunctionalKey(KeyForTildeNumber(number), fields, extra);
      }
      return;
    }
    case 'Z':
      FunctionalKey(VK_TAB, fields, extra | Modifiers::Shift);
      return;
    case 'O':
      // The terminal lost the focus and will not tell which keys are let go meanwhile.
      m_keys.ReleaseAll();
      return;
    default:
      FunctionalKey(KeyForFinalLetter(final), fields, extra);
      return;
  }
}

void InputDecoder::FunctionalKey(UINT virtualKey, const Fields& fields, Modifiers extra) {
  if (virtualKey == 0) return;
  Modifiers modifiers = ModifiersFromParameter(Part(fields, 1, 0).value_or(1)) | extra;
  m_keys.Key(virtualKey, modifiers, ActionFromParameter(Part(fields, 1, 1)));
}

// CSI code [: shifted key [: base key]] ; modifiers [: event type] ; text as code points u
void InputDecoder::KittyKey(const Fields& fields, Modifiers extra) {
  std::optional<unsigned> code = Part(fields, 0, 0);
  if (!code) return;
  Modifiers modifiers = ModifiersFromParameter(Part(fields, 1, 0).value_or(1)) | extra;
  KeyAction action = ActionFromParameter(Part(fields, 1, 1));
  if (auto modifierKey = ModifierKeyForCode(*code)) {
    m_keys.ModifierKey(modifierKey->virtualKey, modifierKey->side, action);
    return;
  }
  KeyOfCode key = KeyForCode(*code);
  if (key.virtualKey == 0) return;

  std::string text;
  if (fields.size() > 2) {
    for (const auto& part : fields[2]) {
      if (part) text += platform::EncodeUtf8(*part);
    }
  } else if (!key.text.empty() && !HasControlOrAlt(modifiers)) {
    text = key.text;
    if (HasModifier(modifiers, Modifiers::Shift)) {
      if (auto shifted = Part(fields, 0, 1))
        text = platform::EncodeUtf8(*shifted);
      else if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
  }
  m_keys.Key(key.virtualKey, modifiers, action, text);
}

// CSI 27 ; modifiers ; code ~ : the code is the character the key types with Shift applied.
void InputDecoder::ModifyOtherKeys(const Fields& fields, Modifiers extra) {
  std::optional<unsigned> code = Part(fields, 2, 0);
  if (!code) return;
  Modifiers modifiers = ModifiersFromParameter(Part(fields, 1, 0).value_or(1)) | extra;
  KeyOfCode key = KeyForCode(*code);
  if (key.virtualKey == 0) return;
  m_keys.Key(key.virtualKey, modifiers, KeyAction::Strike, HasControlOrAlt(modifiers) ? "" : key.text);
}

// CSI < button ; column ; row M for a press or a motion, m for a release. The button number holds
// the button (0 left, 1 middle, 2 right), 4 for Shift, 8 for Alt, 16 for Ctrl, 32 for a motion and
// 64 for the wheel.
void InputDecoder::SgrMouse(const Fields& fields, bool pressed) {
  auto button = Part(fields, 0, 0);
  auto column = Part(fields, 1, 0);
  auto row = Part(fields, 2, 0);
  if (!button || !column || !row) return;
  POINT point{static_cast<int>(std::max(1u, *column)) - 1, static_cast<int>(std::max(1u, *row)) - 1};
  MouseButtonEvent(*button, point, pressed, Modifiers::None);
}

// CSI M and three bytes, each 32 more than the button number, the column and the row. A release
// does not say which button.
void InputDecoder::ClassicMouse(char button, char column, char row) {
  auto number = [](char byte) { return static_cast<unsigned>(static_cast<unsigned char>(byte)) - 32; };
  unsigned code = number(button);
  POINT point{std::max(1, static_cast<int>(number(column))) - 1, std::max(1, static_cast<int>(number(row))) - 1};
  bool release = (code & 0x63) == 3;
  if (release) code = (code & ~3u) | m_classicButton;
  else if ((code & 0x60) == 0) m_classicButton = code & 3;
  MouseButtonEvent(code, point, !release, Modifiers::None);
}

void InputDecoder::MouseButtonEvent(unsigned code, POINT point, bool pressed, Modifiers modifiers) {
  if (code & 4) modifiers = modifiers | Modifiers::Shift;
  if (code & 8) modifiers = modifiers | Modifiers::Alt;
  if (code & 16) modifiers = modifiers | Modifiers::Control;
  if (code & 128) return;  // the extra buttons
  if (code & 64) {
    // Up and down; the sideways wheel means nothing here.
    if (pressed && (code & 3) < 2) m_keys.Mouse(platform::MouseWheel{point, (code & 3) == 0 ? 1 : -1}, modifiers);
    return;
  }
  if (code & 32) {
    m_keys.Mouse(platform::MouseMove{point}, modifiers);
    return;
  }
  unsigned button = code & 3;
  if (button != 0 && button != 2) return;  // the middle button pastes, and the terminal does that itself
  platform::MouseButton which = button == 0 ? platform::MouseButton::Left : platform::MouseButton::Right;
  if (pressed)
    m_keys.Mouse(platform::MousePress{which, point, platform::ClickCount::Single}, modifiers);
  else
    m_keys.Mouse(platform::MouseRelease{which, point}, modifiers);
}

void InputDecoder::AddToPaste(char byte) {
  m_paste.push_back(byte);
  if (m_paste.ends_with(kPasteEnd)) {
    m_paste.resize(m_paste.size() - kPasteEnd.size());
    FinishPaste();
    return;
  }
  // Beyond the longest paste only the last bytes are kept, to find the end.
  if (m_paste.size() > kLongestPaste + kPasteEnd.size()) {
    m_paste.erase(kLongestPaste, m_paste.size() - kLongestPaste - kPasteEnd.size());
    m_pasteCut = true;
  }
}

void InputDecoder::FinishPaste() {
  if (m_paste.size() > kLongestPaste) {
    m_paste.resize(kLongestPaste);
    m_pasteCut = true;
  }
  m_output.emplace_back(PastedText{std::move(m_paste), std::exchange(m_pasteCut, false)});
  m_paste.clear();
  m_inPaste = false;
}

void InputDecoder::Skip(char byte) {
  if (m_skipping == Skipping::ControlSequence) {
    auto value = static_cast<unsigned char>(byte);
    if (IsParameterOrIntermediate(value)) return;
    m_skipping = Skipping::Nothing;
    // The final byte ends the sequence; anything else breaks it off and is read on its own.
    if (!IsFinalByte(value)) Add(byte);
    return;
  }
  // As in ParseControlString: ST or BEL ends the string, and so does an Escape that begins what
  // comes next.
  if (m_previousSkipped == kEscape) {
    m_skipping = Skipping::Nothing;
    if (byte != '\\') Add(std::string{kEscape, byte});
    return;
  }
  m_previousSkipped = byte;
  if (byte == kBell) m_skipping = Skipping::Nothing;
}

}  // namespace terminal
