#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "frontends/terminal/screen/CellGrid.h"
#include "frontends/terminal/screen/Theme.h"

struct screen;

namespace terminal {

// The one place that writes to the terminal: it hands grids of cells to ncurses, which sends the
// terminal what changed since the last one, and passes on the few sequences that ncurses does not
// know (the clipboard, the input modes).
class ScreenWriter {
 public:
  // Takes the terminal on standard input and output. Check IsOpen: an unknown terminal type, or
  // one that cannot move its cursor, cannot be drawn on.
  ScreenWriter();
  ~ScreenWriter();
  ScreenWriter(const ScreenWriter&) = delete;
  ScreenWriter& operator=(const ScreenWriter&) = delete;

  bool IsOpen() const { return m_screen != nullptr; }
  Charset GetCharset() const { return m_charset; }
  SIZE Size() const;
  // The terminal's Backspace key sends ^H, as its terminfo entry says.
  bool BackspaceSendsControlH() const;
  // The terminal has a new size: the next grid is drawn whole.
  void Resize(SIZE size);
  // Something else wrote on the terminal: the next grid is drawn whole.
  void Redraw();

  // The colours of the grids to come; a change draws the next grid whole.
  void SetPalette(Palette palette);

  void Write(const CellGrid& grid);
  // Bytes for the terminal itself, sent after everything drawn so far.
  void Send(std::string_view bytes);
  // Gives the terminal back as it was; the writer draws nothing more.
  void Close();

 private:
  short PairFor(int foreground, int background);
  void WriteCell(int x, int y, const Cell& cell);

  screen* m_screen = nullptr;
  Charset m_charset = Charset::Ascii;
  ColorDepth m_depth = ColorDepth::None;
  Palette m_palette = Palette::Light;
  bool m_defaultColors = false;
  std::optional<CellGrid> m_shown;
  std::map<std::pair<int, int>, short> m_pairs;
};

// Writes all of `bytes` to a file descriptor, as far as it takes them.
void WriteAll(int descriptor, std::string_view bytes);

}  // namespace terminal
