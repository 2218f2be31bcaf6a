#pragma once

#include <optional>
#include <vector>

#include "frontends/terminal/screen/CellGrid.h"
#include "platform/core/Geometry.h"
#include "platform/core/InputEvent.h"

// The window model, as its view shows it, drawn into cells: a pure function of the view, which
// never touches the terminal.
namespace terminal {

// Every top-level window bottom first, then the dropped lists and the open menu; the caret of
// the focused edit field becomes the grid's cursor.
void DrawScreen(CellGrid& grid);

// The smallest screen that shows every visible top-level window whole.
SIZE NeededScreen();

// Whether a window of the program is drawn at this point of the screen.
bool ProgramWindowAt(POINT point);

// Where a pasted file drop goes: the middle of a shown window that takes dropped files, the
// focused one first; nothing when no window takes them.
std::optional<POINT> DropPoint();

// The moves that bring every top-level window that the screen could show whole, but does not,
// back onto it whole: the terminal does what a desktop's window manager does after a resize.
std::vector<platform::WindowMove> MovesOntoScreen(SIZE screen);

}  // namespace terminal
