/*
 * Breaks text into lines given as byte ranges of the original, so nothing is copied. WrapLines
 * cuts at newlines, and WrapParagraph fills each line with what FittingEnd allows, then backs up
 * to a space.
 */
#include "platform/text/LineWrapper.h"

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// The end of the longest run from `start` that fits, at least one character.
std::size_t FittingEnd(std::string_view text, std::size_t start, std::size_t end, int width,
                       const TextMeasure& measure) {
  std::size_t fits = start;
  while (fits < end) {
    std::size_t next = fits + CharacterAt(text, fits).length;
    if (next > end || measure(text.substr(start, next - start)) > width) break;
    fits = next;
  }
  // One character is taken even if it is too wide; otherwise the caller would never advance.
  return fits == start ? start + CharacterAt(text, start).length : fits;
}

void WrapParagraph(std::string_view text, std::size_t start, std::size_t end, int width, const TextMeasure& measure,
                   std::vector<TextLine>& lines) {
  if (width <= 0 || measure(text.substr(start, end - start)) <= width) {
    lines.push_back({start, end - start});
    return;
  }
  while (start < end) {
    std::size_t fits = std::min(FittingEnd(text, start, end, width, measure), end);
    std::size_t lineEnd = fits;
    std::size_t next = fits;
    if (fits < end) {
      // Back to the last space, which may be the one just after the run.
      std::size_t space = text.substr(start, fits - start + 1).rfind(' ');
      // With one unit a character and width 4, "ab cd" fits up to byte 4, backs up to the space at
      // 2, and gives "ab" and "cd". A space in first place is no break, as the line before it
      // would be empty.
      if (space != std::string_view::npos && space > 0) {
        lineEnd = start + space;
        next = lineEnd;
      }
    }
    while (lineEnd > start && text[lineEnd - 1] == ' ') --lineEnd;
    lines.push_back({start, lineEnd - start});
    while (next < end && text[next] == ' ') ++next;
    start = next;
  }
}

}  // namespace

std::vector<TextLine> WrapLines(std::string_view text, int width, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    WrapParagraph(text, start, end, width, measure, lines);
    // Text that ends in a newline passes here once more and gets a last, empty line.
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace platform
