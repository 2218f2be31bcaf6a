#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/text/DisplayText.h"
#include "platform/base/Geometry.h"

namespace terminal {

// What a cell is part of, which the screen turns into colours or, on a terminal without them,
// into attributes.
enum class Tone : std::uint8_t {
  Desktop,          // around the windows
  Face,             // a dialog's face, black on grey
  Disabled,         // greyed text on the face
  Field,            // the inside of an edit field or a list
  Selected,         // selected text and items, the highlighted menu item
  ActiveCaption,
  InactiveCaption,
  ScrollBar,
  Shadow,
  Picture,          // a piece of a picture: two pixels, one above the other
  Symbol,           // a character in its own colours (`top` its colour, `bottom` the background)
};

// Marks on top of the tone.
enum CellMark : std::uint8_t {
  kNoMark = 0,
  kUnderline = 1,  // a mnemonic, the caret line of a list
  kBold = 2,       // the default button
};

struct Cell {
  std::string text = " ";  // one character; empty for the right half of a wide one
  Tone tone = Tone::Desktop;
  std::uint8_t marks = kNoMark;
  std::uint32_t top = 0;     // a picture's upper pixel, 0xRRGGBB
  std::uint32_t bottom = 0;  // and its lower one
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The screen as cells. Everything drawn is clipped to the grid and to the clip rectangle given.
class CellGrid {
 public:
  CellGrid(int width, int height, Charset charset);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Charset GetCharset() const { return m_charset; }
  const Cell& At(int x, int y) const { return m_cells[static_cast<std::size_t>(y * m_width + x)]; }
  Cell& At(int x, int y) { return m_cells[static_cast<std::size_t>(y * m_width + x)]; }
  RECT Bounds() const { return {0, 0, m_width, m_height}; }

  void Fill(RECT rect, Tone tone, RECT clip);
  // One character in one cell, with the tone it has there.
  void Put(POINT at, std::string_view character, Tone tone, RECT clip, std::uint8_t marks = kNoMark);
  // A text shown safely (see ShapeText), from `at` onwards, with the marks of `markedByte` (a byte
  // index of the text) added to the glyph that shows it. Returns the columns it takes.
  int Text(POINT at, std::string_view text, Tone tone, RECT clip, std::size_t markedByte = std::string::npos,
           std::uint8_t marks = kUnderline);
  void Mark(RECT rect, std::uint8_t marks, RECT clip);

  // Where the terminal's cursor stands, if it shows.
  std::optional<POINT> cursor;

  // Rows of characters, for tests and for the README's picture of the window.
  std::string Rows() const;

 private:
  bool Inside(int x, int y, RECT clip) const;
  int m_width;
  int m_height;
  Charset m_charset;
  std::vector<Cell> m_cells;
};

RECT Intersect(RECT a, RECT b);

}  // namespace terminal
