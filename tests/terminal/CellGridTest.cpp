#include "frontends/terminal/screen/CellGrid.h"

#include <gtest/gtest.h>

#include <clocale>

#include "frontends/terminal/screen/Glyphs.h"
#include "frontends/terminal/screen/Pictures.h"
#include "frontends/terminal/screen/Theme.h"

namespace test {
namespace {

using terminal::Cell;
using terminal::CellGrid;
using terminal::Charset;
using terminal::ColorDepth;
using terminal::Tone;

class CellGridTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(CellGridTest, BoxesFallBackToAsciiOutsideUtf8) {
  CellGrid unicode(4, 3, Charset::Utf8);
  terminal::DrawBox(unicode, {0, 0, 4, 3}, terminal::Line::Double, Tone::Face, unicode.Bounds());
  EXPECT_EQ(unicode.Rows(), "╔══╗\n║  ║\n╚══╝\n");
  CellGrid ascii(4, 3, Charset::Ascii);
  terminal::DrawBox(ascii, {0, 0, 4, 3}, terminal::Line::Double, Tone::Face, ascii.Bounds());
  EXPECT_EQ(ascii.Rows(), "+==+\n|  |\n+==+\n");
}

// Text is clipped by cells; a wide character that does not fit whole shows as blanks, and
// writing over half of one blanks its other half.
TEST_F(CellGridTest, TextIsClippedByWholeCharacters) {
  CellGrid grid(6, 1, Charset::Utf8);
  EXPECT_EQ(grid.Text({0, 0}, "ab\xe6\x97\xa5\x1b", Tone::Field, {0, 0, 3, 1}), 5);
  EXPECT_EQ(grid.Rows(), "ab\n");
  grid.Text({2, 0}, "\xe6\x97\xa5", Tone::Field, grid.Bounds());
  EXPECT_EQ(grid.Rows(), "ab\xe6\x97\xa5\n");
  grid.Put({3, 0}, "x", Tone::Field, grid.Bounds());
  EXPECT_EQ(grid.Rows(), "ab x\n");
  grid.Text({0, 0}, "A&", Tone::Face, grid.Bounds(), 1);
  EXPECT_EQ(grid.At(1, 0).marks, terminal::kUnderline);
  EXPECT_EQ(grid.At(0, 0).marks, terminal::kNoMark);
}

// Each cell shows the average colour of its upper and of its lower pixels, transparent ones
// taking the background.
TEST_F(CellGridTest, PicturesAverageTheirPixels) {
  const resources::PaletteEntry palette[] = {{'r', 0xFF0000}, {'b', 0x0000FF}, {'.', resources::kTransparent}};
  const char* const rows[] = {"rb", "rr", "..", "b."};
  resources::Image image{2, 4, 16, palette, rows};
  CellGrid grid(2, 1, Charset::Utf8);
  terminal::DrawPicture(grid, {0, 0}, image, {2, 4}, 0xFFFFFF, grid.Bounds());
  EXPECT_EQ(grid.At(0, 0).tone, Tone::Picture);
  EXPECT_EQ(grid.At(0, 0).top, 0xBF003Fu);     // three red pixels, one blue
  EXPECT_EQ(grid.At(0, 0).bottom, 0xBFBFFFu);  // three white, one blue
  EXPECT_EQ(grid.At(1, 0).text, " ");          // beyond the picture
}

// Whatever the terminal shows and whichever its background, text stays readable on its tone and
// the selection, the active caption, greyed text, the scroll bars and the default button stand out.
TEST_F(CellGridTest, EveryDepthTellsTheTonesApart) {
  using terminal::Palette;
  for (Palette palette : {Palette::Light, Palette::Dark}) {
    for (ColorDepth depth : {ColorDepth::None, ColorDepth::Eight, ColorDepth::Sixteen, ColorDepth::Full}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(palette)) + " palette, depth " + std::to_string(static_cast<int>(depth)));
      auto look = [&](Tone tone, std::uint8_t marks = terminal::kNoMark) {
        return terminal::LookOf(Cell{"x", tone, marks}, depth, palette);
      };
      for (Tone tone : {Tone::Face, Tone::Disabled, Tone::Field, Tone::Selected, Tone::ActiveCaption,
                        Tone::InactiveCaption, Tone::ScrollBar}) {
        terminal::Look shown = look(tone);
        if (depth != ColorDepth::None) {
          EXPECT_NE(shown.foreground, shown.background) << static_cast<int>(tone);
        }
      }
      EXPECT_NE(look(Tone::Selected), look(Tone::Face));
      EXPECT_NE(look(Tone::Selected), look(Tone::Field));
      EXPECT_NE(look(Tone::Disabled), look(Tone::Face));
      EXPECT_NE(look(Tone::ActiveCaption), look(Tone::InactiveCaption));
      EXPECT_NE(look(Tone::Face, terminal::kBold), look(Tone::Face));
      if (depth != ColorDepth::None) {
        EXPECT_NE(look(Tone::ScrollBar), look(Tone::Field));
        EXPECT_NE(look(Tone::Field), look(Tone::Face));
      }
    }
  }
}

// The dark palette changes the window's colours and nothing else: not the colours of a picture,
// nor the terminal's own around the windows, nor a terminal without colours.
TEST_F(CellGridTest, TheDarkPaletteChangesOnlyTheWindowsColors) {
  using terminal::Palette;
  auto both = [](const Cell& cell, ColorDepth depth) {
    return std::pair(terminal::LookOf(cell, depth, Palette::Light), terminal::LookOf(cell, depth, Palette::Dark));
  };
  for (Tone tone : {Tone::Face, Tone::Field, Tone::Disabled}) {
    auto [light, dark] = both(Cell{"x", tone}, ColorDepth::Full);
    EXPECT_NE(light.background, dark.background) << static_cast<int>(tone);
    auto [plainLight, plainDark] = both(Cell{"x", tone}, ColorDepth::None);
    EXPECT_EQ(plainLight, plainDark) << static_cast<int>(tone);
  }
  for (Cell cell : {Cell{"x", Tone::Desktop}, Cell{"x", Tone::Picture, terminal::kNoMark, 0xFF0000, 0x0000FF}}) {
    auto [light, dark] = both(cell, ColorDepth::Full);
    EXPECT_EQ(light, dark);
  }
}

}  // namespace
}  // namespace test
