#include "platform/text/Utf8.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kLongestSequence = 4;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that `lead` begins, the bits of the code point it holds, and the
// range its second byte must lie in so that the sequence is neither overlong nor a surrogate nor
// beyond U+10FFFF; length 0 for a byte that begins none.
struct Lead {
  std::size_t length;
  unsigned char bits;
  unsigned char low;
  unsigned char high;
};

Lead LeadOf(unsigned char lead) {
  if (lead < 0x80) return {1, lead, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, static_cast<unsigned char>(lead & 0x1F), 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0x00, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x0D, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, static_cast<unsigned char>(lead & 0x0F), 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x00, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, static_cast<unsigned char>(lead & 0x07), 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x04, 0x80, 0x8F};
  return {0, 0, 0, 0};
}

// How many bytes from the start fit the sequence that the first byte begins, at most its length.
std::size_t FittingBytes(std::string_view bytes, const Lead& lead) {
  std::size_t fitting = 1;
  while (fitting < lead.length && fitting < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[fitting]);
    bool fits = fitting == 1 ? byte >= lead.low && byte <= lead.high : IsContinuation(byte);
    if (!fits) break;
    ++fitting;
  }
  return fitting;
}

}  // namespace

PrefixReading ReadUtf8Prefix(std::string_view bytes) {
  if (bytes.empty()) return {Utf8Prefix::Incomplete, 0};
  Lead lead = LeadOf(static_cast<unsigned char>(bytes[0]));
  if (lead.length == 0) return {Utf8Prefix::Invalid, 1};
  std::size_t fitting = FittingBytes(bytes, lead);
  if (fitting == lead.length) return {Utf8Prefix::Complete, fitting};
  if (fitting == bytes.size()) return {Utf8Prefix::Incomplete, fitting};
  return {Utf8Prefix::Invalid, 1};
}

ShownCharacter CharacterAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return {text.size(), 0, 0};
  std::string_view rest = text.substr(offset);
  Lead lead = LeadOf(static_cast<unsigned char>(rest[0]));
  if (lead.length == 0 || FittingBytes(rest, lead) != lead.length) return {offset, 1, kReplacementCharacter};
  char32_t codePoint = lead.bits;
  for (std::size_t index = 1; index < lead.length; ++index)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(rest[index]) & 0x3F);
  return {offset, lead.length, codePoint};
}

std::size_t CharacterLength(std::string_view text, std::size_t position) {
  return CharacterAt(text, position).length;
}

std::size_t NextCharacter(std::string_view text, std::size_t position) {
  if (position >= text.size()) return text.size();
  return position + CharacterLength(text, position);
}

std::size_t PreviousCharacter(std::string_view text, std::size_t position) {
  position = std::min(position, text.size());
  if (position == 0) return 0;
  // A well-formed sequence is a lead byte and continuation bytes only, so sequences never
  // overlap: the one that ends at `position`, if any, starts at the nearest lead byte.
  for (std::size_t length = 2; length <= kLongestSequence && length <= position; ++length) {
    std::size_t start = position - length;
    if (!IsContinuation(static_cast<unsigned char>(text[start + 1]))) break;
    if (CharacterLength(text, start) == length) return start;
  }
  return position - 1;
}

std::size_t CharacterBoundary(std::string_view text, std::size_t position, Snap snap) {
  if (position >= text.size()) return text.size();
  for (std::size_t back = 1; back < kLongestSequence && back <= position; ++back) {
    std::size_t start = position - back;
    if (CharacterLength(text, start) > back) return snap == Snap::Backward ? start : NextCharacter(text, start);
    if (!IsContinuation(static_cast<unsigned char>(text[start]))) break;
  }
  return position;
}

std::string EncodeUtf8(char32_t codePoint) {
  std::string bytes;
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return bytes;
  if (codePoint < 0x80) {
    bytes += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    bytes += static_cast<char>(0xC0 | (codePoint >> 6));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    bytes += static_cast<char>(0xE0 | (codePoint >> 12));
    bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (codePoint >> 18));
    bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return bytes;
}

}  // namespace platform
