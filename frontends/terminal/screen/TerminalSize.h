#pragma once

#include "platform/base/Geometry.h"

namespace terminal {

// The largest screen the program draws on. A terminal may report any size up to 65535 x 65535
// cells, and every cell costs memory three times over (the grid drawn, the grid shown, and
// ncurses's screens); the window needs 69 x 19 of them. A larger terminal shows the program in its
// top left part, this size, and the rest of it blank.
constexpr SIZE kLargestScreen{300, 100};

// The size the terminal on standard output reports, within kLargestScreen; `fallback` when it
// reports none.
SIZE TerminalSize(SIZE fallback);

// A size within kLargestScreen.
SIZE WithinLargestScreen(SIZE size);

}  // namespace terminal
