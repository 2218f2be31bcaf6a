#pragma once

#include <cstddef>
#include <string>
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

// The UTF-8 bytes of `codePoint`; empty for a number that is no character (a surrogate, or
// beyond U+10FFFF).
std::string EncodeUtf8(char32_t codePoint);

// How the first bytes of a text that is still arriving read: a whole character of `length` bytes,
// the start of one whose other bytes have not come yet, or a byte that begins no character (a
// stray byte, `length` 1).
enum class Utf8Prefix { Complete, Incomplete, Invalid };
struct PrefixReading {
  Utf8Prefix kind;
  std::size_t length;
};
PrefixReading ReadUtf8Prefix(std::string_view bytes);

// Character positions, for editing that never splits a character. Any byte that does not begin
// a well-formed sequence is a character of its own, so text in another encoding still edits byte
// by byte. Positions are byte offsets throughout.

// The bytes of the character at `position`; 0 at or beyond the end.
std::size_t CharacterLength(std::string_view text, std::size_t position);
// The position after the character at `position`, or the end.
std::size_t NextCharacter(std::string_view text, std::size_t position);
// The start of the character before `position`, or 0. `position` must be a character boundary.
std::size_t PreviousCharacter(std::string_view text, std::size_t position);
// `position` itself when it is a boundary, else the start (Backward) or the end (Forward) of the
// character it falls into. Positions beyond the text mean its end.
enum class Snap { Backward, Forward };
std::size_t CharacterBoundary(std::string_view text, std::size_t position, Snap snap);

}  // namespace platform
