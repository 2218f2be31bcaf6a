/*
 * Holds the screen as a row-by-row array of cells and clips what is drawn into it. A wide
 * character takes two cells, its text in the left one and an empty string in the right; Put keeps
 * such pairs whole when one half is overwritten, and Text builds on Put to lay out shaped glyphs.
 */
#include "frontends/terminal/screen/CellGrid.h"

#include <algorithm>

namespace terminal {

RECT Intersect(RECT a, RECT b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give an empty one, not a negative one: columns 0 to 5 and 8 to 12
  // give 8 to 8.
  if (both.right < both.left) both.right = both.left;
  if (both.bottom < both.top) both.bottom = both.top;
  return both;
}

// Negative sizes count as zero. The cells are sized from m_width and m_height, which must
// therefore stay declared before m_cells.
CellGrid::CellGrid(int width, int height, Charset charset)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_charset(charset),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

bool CellGrid::Inside(int x, int y, RECT clip) const {
  return x >= 0 && y >= 0 && x < m_width && y < m_height && PtInRect(clip, POINT{x, y});
}

void CellGrid::Fill(RECT rect, Tone tone, RECT clip) {
  RECT area = Intersect(Intersect(rect, clip), Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) At(x, y) = Cell{" ", tone};
  }
}

void CellGrid::Put(POINT at, std::string_view character, Tone tone, RECT clip, std::uint8_t marks) {
  if (!Inside(at.x, at.y, clip)) return;
  Cell& cell = At(at.x, at.y);
  // Writing over half of a wide character leaves its other half blank.
  if (cell.text.empty() && at.x > 0) At(at.x - 1, at.y).text = " ";
  if (at.x + 1 < m_width && At(at.x + 1, at.y).text.empty()) At(at.x + 1, at.y).text = " ";
  // Replaces the whole cell, so earlier marks and picture colours are lost; callers add theirs
  // afterwards.
  cell = Cell{std::string(character), tone, marks};
}

int CellGrid::Text(POINT at, std::string_view text, Tone tone, RECT clip, std::size_t markedByte,
                   std::uint8_t marks) {
  int column = at.x;
  for (const Glyph& glyph : ShapeText(text, m_charset)) {
    // The default marked byte, npos, lies in no glyph, so nothing is marked.
    std::uint8_t glyphMarks = markedByte >= glyph.begin && markedByte < glyph.end ? marks : std::uint8_t{kNoMark};
    if (glyph.width == 2) {
      // A wide character cut by the clip shows as a blank.
      if (Inside(column, at.y, clip) && Inside(column + 1, at.y, clip)) {
        // Left half first: this Put blanks an old right half in the next cell. In the other order,
        // writing the right half could not survive, as this Put would blank it.
        Put({column, at.y}, glyph.text, tone, clip, glyphMarks);
        Put({column + 1, at.y}, "", tone, clip);
      } else {
        Put({column, at.y}, " ", tone, clip);
        Put({column + 1, at.y}, " ", tone, clip);
      }
    } else {
      Put({column, at.y}, glyph.text, tone, clip, glyphMarks);
    }
    column += glyph.width;
  }
  // Counts clipped columns too, so it is the text's full width.
  return column - at.x;
}

void CellGrid::Mark(RECT rect, std::uint8_t marks, RECT clip) {
  RECT area = Intersect(Intersect(rect, clip), Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) At(x, y).marks |= marks;
  }
}

std::string CellGrid::Rows() const {
  std::string rows;
  for (int y = 0; y < m_height; ++y) {
    std::string row;
    for (int x = 0; x < m_width; ++x) row += At(x, y).text;
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    rows += row + "\n";
  }
  return rows;
}

}  // namespace terminal
