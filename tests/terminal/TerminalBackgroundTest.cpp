/*
 * Checks how a terminal's background leads to the dark or light palette. A color reply is parsed
 * to a 24-bit RGB value, and a second function picks the palette for such a value. A separate path
 * reads the palette from a text of color numbers. Both parsers return nullopt for what they cannot
 * read.
 */
#include "frontends/terminal/screen/TerminalBackground.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace test {
namespace {

using terminal::Palette;

TEST(TerminalBackgroundTest, ColorSpecs) {
  struct Case {
    std::string_view reply;
    // Each part has one to four hex digits and is scaled by its own length: f gives FF and 8 gives
    // 88, while 80, 800 and 8000 all give 80.
    std::optional<std::uint32_t> rgb;
  } cases[] = {
      {"rgb:1e1e/1e1e/1e1e", 0x1E1E1E},
      {"rgb:ffff/8000/0000", 0xFF8000},
      {"rgb:fff/800/000", 0xFF8000},
      {"rgb:ff/80/00", 0xFF8000},
      {"rgb:f/8/0", 0xFF8800},
      {"rgb:F/a/C", 0xFFAACC},
      {"rgb:ffff/f/00", 0xFFFF00},
      {"rgb:0/0/0", 0x000000},
      {"rgb:fffff/0/0", std::nullopt},
      {"rgb:ff/ff", std::nullopt},
      {"rgb:ff/ff/ff/ff", std::nullopt},
      {"rgb:ff//ff", std::nullopt},
      {"rgb:gg/00/00", std::nullopt},
      {"rgb:+f/00/00", std::nullopt},
      {"rgba:ff/ff/ff/ff", std::nullopt},
      {"#ffffff", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.reply);
    EXPECT_EQ(terminal::ParseColorReply(entry.reply), entry.rgb);
  }
}

TEST(TerminalBackgroundTest, BackgroundsChooseThePalette) {
  // 7F7F7F is the last dark grey and 808080 the first light one. Full blue is dark but full green
  // light, so the channels do not count equally.
  for (std::uint32_t dark : {0x000000u, 0x1E1E1Eu, 0x002B36u, 0x0000FFu, 0x7F7F7Fu})
    EXPECT_EQ(terminal::PaletteForBackground(dark), Palette::Dark) << std::hex << dark;
  for (std::uint32_t light : {0xFFFFFFu, 0xC0C0C0u, 0xFDF6E3u, 0x00FF00u, 0x808080u})
    EXPECT_EQ(terminal::PaletteForBackground(light), Palette::Light) << std::hex << light;
}

TEST(TerminalBackgroundTest, ColorFgBgForms) {
  struct Case {
    // The last field decides, as in "15;default;0". Of the numbers tried, 0, 4 and 8 are dark, 7
    // and 15 light; 16 is out of range.
    std::string_view value;
    std::optional<Palette> palette;
  } cases[] = {
      {"15;0", Palette::Dark},
      {"7;4", Palette::Dark},
      {"15;8", Palette::Dark},
      {"0;15", Palette::Light},
      {"0;7", Palette::Light},
      {"default;0", Palette::Dark},
      {"15;default;0", Palette::Dark},
      {"0;default;15", Palette::Light},
      {"15;default", std::nullopt},
      {"0;16", std::nullopt},
      {"0;234", std::nullopt},
      {"15;-1", std::nullopt},
      {"15;0x", std::nullopt},
      {"15;", std::nullopt},
      {"0", std::nullopt},
      {"garbage", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.value);
    EXPECT_EQ(terminal::PaletteFromColorFgBg(entry.value), entry.palette);
  }
}

}  // namespace
}  // namespace test
