#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/input/DecodedInput.h"
#include "frontends/terminal/input/KeyEmitter.h"

namespace terminal {

// The bytes a terminal sends, turned into input events: text, keys with their modifiers in the
// classic forms, the kitty keyboard protocol's and xterm's modifyOtherKeys forms (key releases
// included), SGR and classic mouse reports, bracketed pastes, and the terminal's answers about its
// background colour and device attributes. Bytes go in one at a time with Add; a sequence is
// decoded once its last byte is there. Timeout settles only an Escape with nothing after it, which
// becomes the Escape key: once a byte has followed the Escape, the sequence is taken to its end
// whatever the pauses between its pieces (a reply over a slow link comes in pieces), or skipped to
// its end past a bound of length. What the decoder does not understand is dropped whole; no byte
// of a sequence is ever typed as text.
class InputDecoder {
 public:
  struct Options {
    // The terminal's Backspace key sends ^H (its terminfo entry says so), and Ctrl+Backspace DEL.
    bool backspaceSendsControlH = false;
  };

  // An Escape with nothing after it for this long is the Escape key.
  static constexpr int kEscapeDelay = 50;
  // A paste whose end has not come after this long is taken as it is.
  static constexpr int kPasteQuietLimit = 2000;
  // A paste is kept up to this length, so that an endless one cannot take the memory; what comes
  // beyond is read to find the paste's end, and the paste is marked as cut. A drop of thousands of
  // files fits.
  static constexpr std::size_t kLongestPaste = 4 * 1024 * 1024;
  // A control string is held up to this length; beyond it, it is skipped to its end.
  static constexpr std::size_t kLongestControlString = 4096;

  InputDecoder() : InputDecoder(Options{}) {}
  explicit InputDecoder(Options options) : m_options(options), m_keys(m_output) {}

  void Add(char byte);
  void Add(std::string_view bytes) {
    for (char byte : bytes) Add(byte);
  }
  // No byte has come for `milliseconds` more.
  void Timeout(int milliseconds);
  // How much longer the decoder waits before Timeout settles what it holds; nothing when no pause
  // can settle it.
  std::optional<int> WaitLimit() const;

  // The decoded input, oldest first.
  std::optional<DecodedInput> Next();
  bool ReportsModifierKeys() const { return m_keys.ReportsModifierKeys(); }
  // The bytes of a sequence begun and not ended, held to decode it once it ends: never more than
  // kLongestControlString, whatever comes.
  std::size_t HeldBytes() const { return m_pending.size(); }

 private:
  // TooLong: a control sequence longer than any key's, skipped up to its final byte.
  enum class Outcome { Incomplete, Done, Dropped, TooLong };
  struct Parsed {
    Outcome outcome;
    std::size_t length = 0;
  };
  // The parameters of a control sequence: fields separated by ";", each with parts separated by
  // ":"; a missing part is nothing.
  using Fields = std::vector<std::vector<std::optional<unsigned>>>;

  void Parse();
  bool HoldsOnlyEscapes() const;
  void Settle();
  Parsed ParseNext(std::string_view bytes);
  Parsed ParseESC(std::string_view bytes, platform::Modifiers extra);
  Parsed ParseCSI(std::string_view bytes, platform::Modifiers extra);
  Parsed ParseSS3(std::string_view bytes, platform::Modifiers extra);
  Parsed ParseControlString(std::string_view bytes, bool endsWithBell);
  Parsed ParseOSC(std::string_view bytes);
  Parsed ParseUTF8(std::string_view bytes);

  void ControlByte(char byte, platform::Modifiers extra);
  void Printable(char byte, platform::Modifiers extra);
  void Dispatch(std::string_view body, char final, platform::Modifiers extra);
  void FunctionalKey(UINT virtualKey, const Fields& fields, platform::Modifiers extra);
  void KittyKey(const Fields& fields, platform::Modifiers extra);
  void ModifyOtherKeys(const Fields& fields, platform::Modifiers extra);
  void SgrMouse(const Fields& fields, bool pressed);
  void ClassicMouse(char button, char column, char row);
  void MouseButtonEvent(unsigned button, POINT point, bool pressed, platform::Modifiers modifiers);

  void AddToPaste(char byte);
  void FinishPaste();
  void Skip(char byte);

  Options m_options;
  std::deque<DecodedInput> m_output;
  KeyEmitter m_keys;
  std::string m_pending;
  int m_quiet = 0;
  bool m_inPaste = false;
  std::string m_paste;
  bool m_pasteCut = false;
  // A control string or sequence too long to keep is skipped up to its end.
  enum class Skipping { Nothing, ControlString, ControlSequence };
  Skipping m_skipping = Skipping::Nothing;
  char m_previousSkipped = 0;
  unsigned m_classicButton = 0;
};

}  // namespace terminal
