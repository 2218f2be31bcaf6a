#pragma once

#include "frontends/terminal/screen/CellGrid.h"

// The window model, as its view shows it, drawn into cells: a pure function of the view, which
// never touches the terminal.
namespace terminal {

// Every top-level window bottom first, then the dropped lists and the open menu; the cursor
// stands at the focus point, so that whatever follows the terminal's cursor follows the focus.
void DrawScreen(CellGrid& grid);

}  // namespace terminal
