#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "frontends/terminal/screen/Theme.h"

namespace terminal {

// The colour of a terminal's answer to the question for its background, "rgb:R/G/B" with one to
// four hex digits a channel (the reply's text after "11;"), as 0xRRGGBB; nothing for another form.
std::optional<std::uint32_t> ParseColorReply(std::string_view reply);

// The palette that suits a background of this colour.
Palette PaletteForBackground(std::uint32_t rgb);

// The palette that suits the background that COLORFGBG names ("15;0", "15;default;0": the last
// field is the background's colour number); nothing when it names no colour.
std::optional<Palette> PaletteFromColorFgBg(std::string_view value);

}  // namespace terminal
