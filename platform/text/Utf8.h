#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The text encoding of the window model: every text it holds (window texts, items, the edit
// field) is UTF-8. Lengths and positions are in bytes, as the programs' limits count them. Bytes
// that do not form UTF-8 are kept as they are; they are shown as one replacement character each.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character of a text as it is shown: `length` bytes from `offset`.
struct ShownCharacter {
  std::size_t offset = 0;
  std::size_t length = 0;
  char32_t codePoint = 0;
};

// The character that starts at `offset`: a well-formed sequence (no overlong form, no surrogate,
// nothing above U+10FFFF), or else the single byte there as the replacement character. An offset
// at or past the end gives a character of length 0.
ShownCharacter CharacterAt(std::string_view text, std::size_t offset);
// Whether `character` is a byte that forms no UTF-8 (shown as the replacement character), rather
// than a well-formed character.
inline bool IsStrayByte(const ShownCharacter& character) {
  return character.length == 1 && character.codePoint == kReplacementCharacter;
}

}  // namespace platform
