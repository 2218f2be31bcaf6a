#include "frontends/terminal/screen/ScreenWriter.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/terminal/screen/TerminalSize.h"

namespace terminal {
namespace {

// After start_color, which sets COLORS.
ColorDepth DepthOfTerminal() {
  // Rounds down to the nearest supported depth: 88 colours count as sixteen.
  if (COLORS >= 256) return ColorDepth::Full;
  if (COLORS >= 16) return ColorDepth::Sixteen;
  if (COLORS >= 8) return ColorDepth::Eight;
  return ColorDepth::None;
}

// A terminal that cannot put the cursor anywhere, such as TERM=dumb, cannot show a window.
bool CanAddressCursor() {
  const char* address = tigetstr("cup");
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  return address && address != reinterpret_cast<char*>(-1);
}

}  // namespace

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    // An interrupted write is tried again; any other failure drops the rest. A partial write, say
    // 5 of 12 bytes, goes round again with the remaining 7.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

ScreenWriter::ScreenWriter() {
  // ncurses is told the terminal's size, within the largest screen, and never asks the terminal:
  // it would take the screens of any size the terminal reports.
  use_env(FALSE);
  m_screen = newterm(nullptr, stdout, stdin);
  if (!m_screen) return;
  set_term(m_screen);
  SIZE size = TerminalSize({COLS, LINES});
  resizeterm(size.cy, size.cx);
  if (!CanAddressCursor()) {
    endwin();
    delscreen(m_screen);
    m_screen = nullptr;
    return;
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  m_charset = LocaleCharset();
  const char* noColor = std::getenv("NO_COLOR");
  if (has_colors() && !(noColor && *noColor) && start_color() == OK) {
    m_depth = DepthOfTerminal();
    m_defaultColors = use_default_colors() == OK;
  }
}

ScreenWriter::~ScreenWriter() { Close(); }

SIZE ScreenWriter::Size() const {
  if (!m_screen) return {};
  return {COLS, LINES};
}

bool ScreenWriter::BackspaceSendsControlH() const {
  if (!m_screen) return false;
  const char* backspace = tigetstr("kbs");
  return backspace && backspace != reinterpret_cast<char*>(-1) && std::strcmp(backspace, "\b") == 0;
}

void ScreenWriter::Resize(SIZE size) {
  if (!m_screen) return;
  // resizeterm takes rows first, then columns.
  resizeterm(size.cy, size.cx);
  m_shown.reset();
}

void ScreenWriter::Redraw() {
  if (!m_screen) return;
  // Whoever wrote left the cursor shown; ncurses is to know it, to hide it where the grid wants.
  curs_set(1);
  m_shown.reset();
}

short ScreenWriter::PairFor(int foreground, int background) {
  if (m_depth == ColorDepth::None) return 0;
  // Negative numbers mean the terminal's default colours. Where it has none to offer, they become
  // white on black before the lookup, so both spellings share one pair.
  if (!m_defaultColors) {
    if (foreground < 0) foreground = COLOR_WHITE;
    if (background < 0) background = COLOR_BLACK;
  }
  auto key = std::make_pair(foreground, background);
  if (auto found = m_pairs.find(key); found != m_pairs.end()) return found->second;
  // Pairs are numbered from 1 in order of first use, since 0 is the default pair. None is ever
  // released, so the map's size gives the next number.
  auto pair = static_cast<int>(m_pairs.size()) + 1;
  // Beyond the terminal's pairs the default colours have to do.
  if (pair >= COLOR_PAIRS || pair > 32767) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
  m_pairs.emplace(key, static_cast<short>(pair));
  return static_cast<short>(pair);
}

void ScreenWriter::WriteCell(int x, int y, const Cell& cell) {
  Look look = LookOf(cell, m_depth, m_palette);
  const char* text = cell.text.c_str();
  if (cell.tone == Tone::Picture) {
    if (m_depth == ColorDepth::None) {
      text = ShadeOf(cell, m_charset);
    } else if (m_charset == Charset::Ascii) {
      // Without half blocks a cell shows one colour: that of both its pixels.
      std::uint32_t mixed = (((cell.top >> 1) & 0x7F7F7F) + ((cell.bottom >> 1) & 0x7F7F7F));
      // Each channel is halved before adding so that none carries into its neighbour: 0xFF0000 and
      // 0x0000FF give 0x7F007F. The mask removes the bits shifted in from the channel above. The
      // ASCII half glyph is a space, so only the background shows.
      look.background = PaletteIndex(mixed, m_depth);
    }
  }
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.underline) attributes |= A_UNDERLINE;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.dim) attributes |= A_DIM;
  attr_set(attributes, PairFor(look.foreground, look.background), nullptr);
  mvaddstr(y, x, text);
}

void ScreenWriter::SetPalette(Palette palette) {
  // Cells hold tones, not colours, so comparing them would miss a new palette; the shown copy has
  // to go. An unchanged palette costs no repaint.
  if (palette == m_palette) return;
  m_palette = palette;
  m_shown.reset();
}

void ScreenWriter::Write(const CellGrid& grid) {
  if (!m_screen) return;
  // Both grids are read at the same coordinates below, so their sizes must match.
  if (m_shown && (m_shown->Width() != grid.Width() || m_shown->Height() != grid.Height())) m_shown.reset();
  // Makes the next refresh clear the terminal and draw it afresh, instead of relying on what
  // ncurses believes is there.
  if (!m_shown) clearok(curscr, TRUE);
  int width = std::min(grid.Width(), COLS);
  int height = std::min(grid.Height(), LINES);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell& cell = grid.At(x, y);
      if (m_shown && m_shown->At(x, y) == cell) continue;
      // The right half of a wide character comes with its left half; one in the last column
      // cannot be shown.
      if (cell.text.empty()) continue;
      // Happens when the grid is wider than the terminal: at 80 columns, a wide character in
      // column 79 has its right half in column 80, so a blank takes its place.
      bool wideAtEdge = x + 1 < grid.Width() && grid.At(x + 1, y).text.empty() && x + 1 >= width;
      WriteCell(x, y, wideAtEdge ? Cell{" ", cell.tone, cell.marks} : cell);
    }
  }
  // Placed after the cells, because writing them moves the cursor. A cursor outside the part shown
  // is hidden.
  if (grid.cursor && grid.cursor->x >= 0 && grid.cursor->y >= 0 && grid.cursor->x < width && grid.cursor->y < height) {
    curs_set(1);
    move(grid.cursor->y, grid.cursor->x);
  } else {
    curs_set(0);
  }
  refresh();
  m_shown = grid;
}

void ScreenWriter::Send(std::string_view bytes) {
  if (!m_screen) return;
  // Output still buffered by stdio goes first, as the bytes below bypass that buffer.
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void ScreenWriter::Close() {
  // Makes a second call harmless, such as the destructor's after an explicit Close.
  if (!m_screen) return;
  curs_set(1);
  endwin();
  delscreen(m_screen);
  m_screen = nullptr;
  m_shown.reset();
}

}  // namespace terminal
