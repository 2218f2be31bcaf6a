#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DeviceMetrics.h"

// Text from the user, from pastes and from files, made safe and legible for the terminal: control
// bytes, the Escape that begins a terminal sequence, invalid UTF-8 and invisible formatting
// characters are shown as visible replacements, one cell for each, and never reach the terminal.
namespace terminal {

// What the terminal can show: UTF-8, or ASCII alone (a terminal in another locale).
enum class Charset { Utf8, Ascii };

// The charset of the locale set for the program now.
Charset LocaleCharset();

// One piece of a text as the terminal shows it, in one cell or two.
struct Glyph {
  std::string text;  // printable; never a control byte
  int width = 1;     // in cells
  bool replacement = false;  // stands for bytes that cannot be shown as they are
  std::size_t begin = 0;     // the bytes of the text it shows
  std::size_t end = 0;
};

// Widths follow the locale's character widths, as the terminal's own do.
std::vector<Glyph> ShapeText(std::string_view text, Charset charset);
int DisplayWidth(std::string_view text, Charset charset);

// The column, from the text's start, at which the byte at `index` is shown: where the glyph it
// belongs to begins. An index at or beyond the text's end stands after the last glyph.
int ColumnOfIndex(const std::vector<Glyph>& glyphs, std::size_t index);

// The window system measures text as the terminal shows it.
class TerminalTextMeasurer final : public platform::TextMeasurer {
 public:
  explicit TerminalTextMeasurer(Charset charset) : m_charset(charset) {}
  int TextWidth(const platform::FontDescription&, std::string_view text) const override {
    return DisplayWidth(text, m_charset);
  }
  int LineHeight(const platform::FontDescription&) const override { return 1; }

 private:
  Charset m_charset;
};

}  // namespace terminal
