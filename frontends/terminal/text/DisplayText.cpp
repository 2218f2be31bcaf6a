/*
 * Turns arbitrary bytes into glyphs the terminal can show, each with its width in cells and the
 * range of bytes it stands for. ShapeText does the work in one pass; DisplayWidth adds up its
 * widths and ColumnOfIndex walks its glyphs, so measured widths and columns agree with what is
 * drawn. The codeset and wcwidth both follow the process's locale, so setlocale has to run before
 * these calls.
 */
#include "frontends/terminal/text/DisplayText.h"

#include <langinfo.h>

#include <cstring>
#include <cwchar>

#include "platform/text/ByteScan.h"
#include "platform/text/Utf8.h"

namespace terminal {
namespace {

constexpr const char* kUnicodeReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr const char* kAsciiReplacement = "?";

// Characters that format or reorder text without showing anything: shown, they could hide or
// rearrange what stands around them.
bool IsInvisibleFormatting(char32_t c) {
  return c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// A control byte is shown as its picture from the Control Pictures block (U+2400 to U+2421).
std::string ControlPicture(unsigned char byte) {
  // Escape, 0x1B, becomes U+241B. Delete needs its own case, because 0x2400 + 0x7F would fall
  // outside the block.
  char32_t picture = byte == 0x7F ? 0x2421 : 0x2400 + byte;
  return platform::EncodeUtf8(picture);
}

// Scanned eight bytes at a time, since every line of a long list is measured.
bool IsPlainAscii(std::string_view text) { return platform::FindOutside(text, 0x20, 0x7E) == text.size(); }

}  // namespace

Charset LocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0) ? Charset::Utf8
                                                                                              : Charset::Ascii;
}

std::vector<Glyph> ShapeText(std::string_view text, Charset charset) {
  std::vector<Glyph> glyphs;
  // Every glyph covers at least one byte, so the byte count is an upper bound.
  glyphs.reserve(text.size());
  const char* replacement = charset == Charset::Utf8 ? kUnicodeReplacement : kAsciiReplacement;
  std::size_t at = 0;
  while (at < text.size()) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      glyphs.push_back({std::string(1, text[at]), 1, false, at, at + 1});
      ++at;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      glyphs.push_back({charset == Charset::Utf8 ? ControlPicture(byte) : kAsciiReplacement, 1, true, at, at + 1});
      ++at;
      continue;
    }
    platform::ShownCharacter decoded = platform::CharacterAt(text, at);
    if (platform::IsStrayByte(decoded)) {
      glyphs.push_back({replacement, 1, true, at, at + 1});
      ++at;
      continue;
    }
    std::size_t end = at + decoded.length;
    // The -1 sends the character to the replacement branch below, as wcwidth's own -1 does for one
    // it calls unprintable. In ASCII every multi-byte character goes that way.
    int width = charset == Charset::Utf8 && !IsInvisibleFormatting(decoded.codePoint)
                    ? ::wcwidth(static_cast<wchar_t>(decoded.codePoint))
                    : -1;
    // With "e" and U+0301 the result is one glyph of width 1 over bytes 0 to 3. A mark at the
    // start, or after a replacement, has no character to join and is replaced itself.
    if (width == 0 && !glyphs.empty() && !glyphs.back().replacement) {
      // A combining mark joins the character before it.
      glyphs.back().text.append(text.substr(at, decoded.length));
      glyphs.back().end = end;
    } else if (width <= 0) {
      glyphs.push_back({replacement, 1, true, at, end});
    } else {
      glyphs.push_back({std::string(text.substr(at, decoded.length)), width, false, at, end});
    }
    at = end;
  }
  return glyphs;
}

int DisplayWidth(std::string_view text, Charset charset) {
  if (IsPlainAscii(text)) return static_cast<int>(text.size());
  int width = 0;
  for (const Glyph& glyph : ShapeText(text, charset)) width += glyph.width;
  return width;
}

int ColumnOfIndex(const std::vector<Glyph>& glyphs, std::size_t index) {
  int column = 0;
  for (const Glyph& glyph : glyphs) {
    // Glyphs follow each other without gaps, so the first one ending beyond the index holds it.
    // For "a", a three-byte character two cells wide and "b", index 2 gives column 1 and index 4
    // gives column 3.
    if (index < glyph.end) return column;
    column += glyph.width;
  }
  return column;
}

}  // namespace terminal
