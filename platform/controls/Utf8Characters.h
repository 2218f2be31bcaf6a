#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Character positions in UTF-8 text, for editing that never splits a character. A character is a
// well-formed UTF-8 sequence; any byte that does not begin one is a character of its own, so text
// in another encoding still edits byte by byte. Positions are byte offsets throughout.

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
