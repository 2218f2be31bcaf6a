#pragma once

#include "frontends/terminal/screen/CellGrid.h"

namespace terminal {

// The characters that draw frames, scroll bars and buttons: box drawing and arrows in UTF-8,
// their ASCII stand-ins elsewhere.
struct Glyphs {
  struct Box {
    const char* horizontal;
    const char* vertical;
    const char* topLeft;
    const char* topRight;
    const char* bottomLeft;
    const char* bottomRight;
    const char* teeLeft;   // a separator line meeting the left side
    const char* teeRight;  // and the right side
  };
  Box single;
  Box doubled;
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* track;
  const char* thumb;
  const char* systemMenu;
  const char* upperHalf;  // the upper half of a cell: a picture's two pixels
  const char* checkMark;  // a menu's choice that is on
};

const Glyphs& GlyphsFor(Charset charset);

enum class Line { Single, Double };

// A frame around the inside of `rect`.
void DrawBox(CellGrid& grid, RECT rect, Line line, Tone tone, RECT clip);
// A separator across `rect`'s row `y`, meeting its single frame at both ends.
void DrawSeparator(CellGrid& grid, RECT rect, int y, Tone tone, RECT clip);

}  // namespace terminal
