// Any bytes as what a terminal sends, cut into pieces at places and with pauses between them that
// the input chooses. Whatever the cut, the decoder gives what it gives for the bytes sent whole, so
// long as no pause settles a lone Escape (which a pause makes the Escape key); it never holds more
// than its longest control string; and replies and key sequences sent amid typed text, in pieces
// with any pauses, are told as what they are and never typed: the text typed is the text sent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/terminal/input/InputDecoder.h"
#include "tests/terminal/DescribeInput.h"

namespace {

using terminal::InputDecoder;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The places to cut and the pauses, drawn from a seed in the input.
class Cuts {
 public:
  explicit Cuts(std::uint32_t seed) : m_random(seed) {}
  bool CutHere() { return m_random() % 4 == 0; }
  int Pause() {
    constexpr int kPauses[] = {0, 1, 10, 49, 50, 500, 1999, 2000, 60000};
    return kPauses[m_random() % std::size(kPauses)];
  }

 private:
  std::minstd_rand m_random;
};

// What the decoder has given so far, described.
struct Given {
  std::string described;
  std::string typed;
  int colours = 0;
  std::uint32_t lastColour = 0;
  int answers = 0;

  void Take(InputDecoder& decoder) {
    while (std::optional<terminal::DecodedInput> input = decoder.Next()) {
      described += test::Describe(*input) + " ";
      if (auto* event = std::get_if<platform::InputEvent>(&*input)) {
        if (auto* press = std::get_if<platform::KeyPress>(event); press && press->character != 0) typed += press->character;
        if (auto* character = std::get_if<platform::CharacterInput>(event)) typed += character->character;
      } else if (auto* colour = std::get_if<terminal::BackgroundColor>(&*input)) {
        ++colours;
        lastColour = colour->rgb;
      } else if (std::holds_alternative<terminal::QueriesAnswered>(*input)) {
        ++answers;
      }
    }
  }
};

// Ends whatever a pause can end: a lone Escape, a paste whose end never came.
void Settle(InputDecoder& decoder) {
  for (int i = 0; i < 3; ++i) {
    std::optional<int> limit = decoder.WaitLimit();
    if (!limit) return;
    decoder.Timeout(*limit + 1);
  }
  Require(!decoder.WaitLimit());
}

// `bytes` in pieces, with pauses of any length but two: a pause after an Escape makes it the
// Escape key, and one in a paste ends the paste, both once they are long enough, so there each
// stops short of that. Any other pause, however long, must change nothing.
void Feed(InputDecoder& decoder, std::string_view bytes, Cuts& cuts, Given& given) {
  for (char byte : bytes) {
    decoder.Add(byte);
    Require(decoder.HeldBytes() <= InputDecoder::kLongestControlString);
    if (!cuts.CutHere()) continue;
    int pause = cuts.Pause();
    if (byte == '\x1B')
      pause = std::min(pause, InputDecoder::kEscapeDelay - 1);
    else if (decoder.WaitLimit())
      pause = std::min(pause, InputDecoder::kPasteQuietLimit - 1);
    decoder.Timeout(pause);
    given.Take(decoder);
  }
}

// The same bytes whole and cut give the same input.
void CutsChangeNothing(std::string_view bytes, InputDecoder::Options options, std::uint32_t seed, int times) {
  InputDecoder whole(options);
  Given wholeGiven;
  for (int i = 0; i < times; ++i) {
    whole.Add(bytes);
    Require(whole.HeldBytes() <= InputDecoder::kLongestControlString);
    // Read as it comes, as the terminal's loop reads it.
    if (times > 1) wholeGiven.Take(whole);
  }
  Settle(whole);
  wholeGiven.Take(whole);

  InputDecoder cut(options);
  Cuts cuts(seed);
  Given cutGiven;
  for (int i = 0; i < times; ++i) Feed(cut, bytes, cuts, cutGiven);
  Settle(cut);
  cutGiven.Take(cut);
  Require(cutGiven.described == wholeGiven.described);
}

constexpr char kHex[] = "0123456789abcdef";

// Typed text with replies and key sequences among it: a byte below 0xC0 types a character, the
// others send a whole sequence whose digits the next bytes choose.
void RepliesAreNeverTyped(std::string_view plan, InputDecoder::Options options, std::uint32_t seed) {
  std::string bytes;
  std::string text;
  int colours = 0;
  std::uint32_t lastColour = 0;
  int answers = 0;
  std::size_t at = 0;
  auto next = [&] { return at < plan.size() ? static_cast<unsigned char>(plan[at++]) : 0u; };
  while (at < plan.size()) {
    unsigned byte = next();
    if (byte < 0xC0) {
      char typed = static_cast<char>(0x20 + byte % 95);
      bytes += typed;
      text += typed;
      continue;
    }
    switch (byte % 6) {
      case 0:
      case 1: {
        std::uint32_t rgb = 0;
        std::string reply = "\x1B]11;rgb:";
        for (int channel = 0; channel < 3; ++channel) {
          unsigned value = next();
          rgb = rgb << 8 | value;
          if (channel > 0) reply += '/';
          reply += {kHex[value >> 4], kHex[value & 15], kHex[value >> 4], kHex[value & 15]};
        }
        bytes += reply + (byte % 6 == 0 ? "\x1B\\" : "\x07");
        ++colours;
        lastColour = rgb;
        break;
      }
      case 2:
        bytes += "\x1B[?" + std::to_string(next() % 100) + ";" + std::to_string(next() % 100) + "c";
        ++answers;
        break;
      case 3:
        bytes += "\x1B[1;" + std::to_string(2 + next() % 7) + "ABCDHF"[next() % 6];
        break;
      case 4:
        bytes += "\x1B[<" + std::to_string(next() % 96) + ";" + std::to_string(1 + next() % 200) + ";" +
                 std::to_string(1 + next() % 60) + (next() % 2 ? "M" : "m");
        break;
      default:
        bytes += "\x1BO" + std::string(1, "PQRS"[next() % 4]);
        break;
    }
  }
  InputDecoder decoder(options);
  Cuts cuts(seed);
  Given given;
  Feed(decoder, bytes, cuts, given);
  Settle(decoder);
  given.Take(decoder);
  Require(given.typed == text);
  Require(given.colours == colours && given.answers == answers);
  if (colours > 0) Require(given.lastColour == lastColour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  InputDecoder::Options options;
  options.backspaceSendsControlH = (data[0] & 1) != 0;
  std::uint32_t seed = static_cast<std::uint32_t>(data[1]) | static_cast<std::uint32_t>(data[2]) << 8 |
                       static_cast<std::uint32_t>(data[3]) << 16 | static_cast<std::uint32_t>(data[4]) << 24;
  std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);
  switch ((data[0] >> 1) % 4) {
    case 0:
    case 1:
      CutsChangeNothing(bytes, options, seed, 1);
      break;
    case 2:
      // Sent again and again, past the longest control string, so that what is held must stay
      // bounded.
      if (!bytes.empty())
        CutsChangeNothing(bytes, options, seed, static_cast<int>(InputDecoder::kLongestControlString / bytes.size()) + 2);
      break;
    default:
      RepliesAreNeverTyped(bytes, options, seed);
      break;
  }
  return 0;
}
