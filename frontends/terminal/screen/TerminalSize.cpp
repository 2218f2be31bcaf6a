/*
 * Reads the size of the terminal on standard output and caps each dimension separately, so 500 x
 * 40 becomes 300 x 40; a zero dimension means the fallback.
 */
#include "frontends/terminal/screen/TerminalSize.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace terminal {

SIZE WithinLargestScreen(SIZE size) {
  return {std::min(size.cx, kLargestScreen.cx), std::min(size.cy, kLargestScreen.cy)};
}

SIZE TerminalSize(SIZE fallback) {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return fallback;
  return WithinLargestScreen({size.ws_col, size.ws_row});
}

}  // namespace terminal
