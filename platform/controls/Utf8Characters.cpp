#include "platform/controls/Utf8Characters.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kLongestSequence = 4;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces, with the range its first continuation byte must fall in
// so that the sequence is neither overlong, nor a surrogate, nor beyond U+10FFFF.
struct Lead {
  std::size_t length;
  unsigned char low;
  unsigned char high;
};

Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {1, 0, 0};
}

}  // namespace

std::size_t CharacterLength(std::string_view text, std::size_t position) {
  if (position >= text.size()) return 0;
  Lead lead = LeadOf(static_cast<unsigned char>(text[position]));
  if (lead.length == 1 || position + lead.length > text.size()) return 1;
  auto second = static_cast<unsigned char>(text[position + 1]);
  if (second < lead.low || second > lead.high) return 1;
  for (std::size_t offset = 2; offset < lead.length; ++offset) {
    if (!IsContinuation(static_cast<unsigned char>(text[position + offset]))) return 1;
  }
  return lead.length;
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

}  // namespace platform
