#include "platform/controls/Utf8Characters.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

constexpr std::size_t kLongestSequence = 4;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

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

}  // namespace platform
