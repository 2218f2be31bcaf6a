#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// One shown line: `length` bytes of the text from `start`.
struct TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

using TextMeasure = std::function<int(std::string_view)>;

// The lines a text is shown on within `width`: a line ends at each "\n", and between words where
// it would grow wider; a word wider than a whole line is broken between characters. The spaces
// at a break between words are not shown. A width of 0 or less wraps nothing. Every text, the
// empty one too, has at least one line.
std::vector<TextLine> WrapLines(std::string_view text, int width, const TextMeasure& measure);

}  // namespace platform
