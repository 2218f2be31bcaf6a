#pragma once

#include "frontends/terminal/screen/CellGrid.h"

// The window model, as its view shows it, drawn into cells: a pure function of the view, which
// never touches the terminal.
namespace terminal {

// Every top-level window bottom first, then the dropped lists and the open menu; the caret of
// the focused edit field becomes the grid's cursor.
void DrawScreen(CellGrid& grid);

}  // namespace terminal
