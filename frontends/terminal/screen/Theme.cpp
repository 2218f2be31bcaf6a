#include "frontends/terminal/screen/Theme.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace terminal {
namespace {

// Apart from charcoal, these are exact entries of kSixteen, so at sixteen colours they map to
// themselves at distance 0.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kDarkGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kCharcoal = 0x303030;

// The classic sixteen colours, in the terminal's order.
constexpr std::array<std::uint32_t, 16> kSixteen = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Squared distance is enough for comparing; its largest value, 3 * 255 * 255 = 195075, fits easily
// in an int.
int Distance(std::uint32_t a, std::uint32_t b) {
  int red = Channel(a, 16) - Channel(b, 16);
  int green = Channel(a, 8) - Channel(b, 8);
  int blue = Channel(a, 0) - Channel(b, 0);
  return red * red + green * green + blue * blue;
}

// The inverse of the index arithmetic in NearestOfFullPalette. The index must be 16 to 255: a
// lower one would make the cube offset negative. For example, 18 gives 0x000087 and 244 gives
// 0x808080.
std::uint32_t FullPaletteColor(int index) {
  if (index >= 232) {
    int level = 8 + 10 * (index - 232);
    return static_cast<std::uint32_t>((level << 16) | (level << 8) | level);
  }
  constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  int cube = index - 16;
  return static_cast<std::uint32_t>((kLevels[cube / 36] << 16) | (kLevels[cube / 6 % 6] << 8) | kLevels[cube % 6]);
}

struct Colors {
  std::uint32_t foreground;
  std::uint32_t background;
};

Colors LightColorsOf(Tone tone) {
  switch (tone) {
    case Tone::Face:
    case Tone::ScrollBar:
      return {kBlack, kGrey};
    case Tone::Disabled:
      return {kDarkGrey, kGrey};
    case Tone::Field:
    case Tone::InactiveCaption:
      return {kBlack, kWhite};
    case Tone::Selected:
    case Tone::ActiveCaption:
      return {kWhite, kNavy};
    case Tone::Shadow:
      return {kDarkGrey, kBlack};
    case Tone::Desktop:
    case Tone::Picture:
    case Tone::Symbol:
      break;
  }
  // LookOf deals with these three tones before it asks for tone colours, so this pair only
  // completes the function.
  return {kBlack, kBlack};
}

// The light palette with its lightness turned over: charcoal faces, black fields with white text,
// the selection still white on navy, shadows as they were. On sixteen colours charcoal becomes
// black, and the face's grey text still tells it from a field's white.
Colors DarkColorsOf(Tone tone) {
  switch (tone) {
    case Tone::Face:
    case Tone::ScrollBar:
      return {kGrey, kCharcoal};
    case Tone::Disabled:
      return {kDarkGrey, kCharcoal};
    case Tone::Field:
    case Tone::InactiveCaption:
      return {kWhite, kBlack};
    case Tone::Selected:
    case Tone::ActiveCaption:
      return {kWhite, kNavy};
    default:
      return LightColorsOf(tone);
  }
}

Colors ColorsOf(Tone tone, Palette palette) {
  return palette == Palette::Dark ? DarkColorsOf(tone) : LightColorsOf(tone);
}

// Eight colours have no white beside the grey and no dark grey: the light palette's white fields
// would be grey as the face, and its greyed text grey on grey. Their own colours, as palette
// indexes: fields black on cyan and the selection white on blue in both palettes, greyed text in
// the colour nearest the face's that stays readable.
constexpr int kEightBlack = 0;
constexpr int kEightBlue = 4;
constexpr int kEightCyan = 6;
constexpr int kEightGrey = 7;

struct IndexedColors {
  int foreground;
  int background;
};

std::optional<IndexedColors> EightColorsOf(Tone tone, Palette palette) {
  bool dark = palette == Palette::Dark;
  int faceText = dark ? kEightGrey : kEightBlack;
  int face = dark ? kEightBlack : kEightGrey;
  switch (tone) {
    case Tone::Face:
    case Tone::ScrollBar:
    case Tone::InactiveCaption:
      return IndexedColors{faceText, face};
    case Tone::Disabled:
      return IndexedColors{dark ? kEightBlue : kEightCyan, face};
    case Tone::Field:
      return IndexedColors{kEightBlack, kEightCyan};
    case Tone::Selected:
    case Tone::ActiveCaption:
      return IndexedColors{kEightGrey, kEightBlue};
    default:
      return std::nullopt;
  }
}

// Face, field, shadow and the other tones left to the default look alike here; bold is what tells
// the active caption from a selection.
Look MonochromeLook(const Cell& cell) {
  Look look;
  switch (cell.tone) {
    case Tone::Disabled:
      look.dim = true;
      break;
    case Tone::Selected:
      look.reverse = true;
      break;
    case Tone::ActiveCaption:
      look.reverse = true;
      look.bold = true;
      break;
    case Tone::InactiveCaption:
    case Tone::Symbol:
      look.bold = true;
      break;
    default:
      break;
  }
  return look;
}

// The nearest colour of the 256-colour palette's cube (6 levels a channel) or of its grey ramp.
int NearestOfFullPalette(std::uint32_t rgb) {
  // These levels must stay equal to those in FullPaletteColor, or the distances compared below
  // would belong to other colours than the returned index.
  constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  auto nearestLevel = [&](int value) {
    int best = 0;
    for (int level = 1; level < 6; ++level) {
      if (std::abs(kLevels[level] - value) < std::abs(kLevels[best] - value)) best = level;
    }
    return best;
  };
  int red = nearestLevel(Channel(rgb, 16));
  int green = nearestLevel(Channel(rgb, 8));
  int blue = nearestLevel(Channel(rgb, 0));
  int cube = 16 + 36 * red + 6 * green + blue;
  int average = (Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0)) / 3;
  // Grey steps are 10 apart starting at 8, so adding 5 rounds to the nearest step, and the clamp
  // keeps black and white on the ramp. For 0xC0C0C0, (192 - 8 + 5) / 10 = 18 gives index 250,
  // which is 0xBCBCBC and beats the cube's 0xAFAFAF.
  int grey = 232 + std::clamp((average - 8 + 5) / 10, 0, 23);
  // A tie goes to the cube.
  return Distance(rgb, FullPaletteColor(grey)) < Distance(rgb, FullPaletteColor(cube)) ? grey : cube;
}

}  // namespace

int PaletteIndex(std::uint32_t rgb, ColorDepth depth) {
  if (depth == ColorDepth::None) return -1;
  if (depth == ColorDepth::Full) return NearestOfFullPalette(rgb);
  int last = depth == ColorDepth::Eight ? 7 : 15;
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int index = 0; index <= last; ++index) {
    int distance = Distance(rgb, kSixteen[static_cast<std::size_t>(index)]);
    // The strict comparison keeps the lowest index on a tie.
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

Look LookOf(const Cell& cell, ColorDepth depth, Palette palette) {
  Look look;
  if (depth == ColorDepth::None) {
    look = MonochromeLook(cell);
  } else if (cell.tone == Tone::Picture || cell.tone == Tone::Symbol) {
    look.foreground = PaletteIndex(cell.top, depth);
    look.background = PaletteIndex(cell.bottom, depth);
  } else if (std::optional<IndexedColors> eight = depth == ColorDepth::Eight ? EightColorsOf(cell.tone, palette) : std::nullopt) {
    look.foreground = eight->foreground;
    look.background = eight->background;
  } else if (cell.tone != Tone::Desktop) {
    Colors colors = ColorsOf(cell.tone, palette);
    look.foreground = PaletteIndex(colors.foreground, depth);
    look.background = PaletteIndex(colors.background, depth);
  }
  // Many terminals show the first eight colours bold as their bright ones, and a bold black as
  // grey: the default button would look greyed. The 256 colours' own black stays black.
  bool brightWhenBold = depth == ColorDepth::Eight || depth == ColorDepth::Sixteen;
  if (brightWhenBold && (cell.marks & kBold) && look.foreground == kEightBlack) look.foreground = kEightBlue;
  look.underline = (cell.marks & kUnderline) != 0;
  look.bold = look.bold || (cell.marks & kBold) != 0;
  return look;
}

const char* ShadeOf(const Cell& cell, Charset charset) {
  auto brightness = [](std::uint32_t rgb) { return (Channel(rgb, 16) * 3 + Channel(rgb, 8) * 6 + Channel(rgb, 0)) / 10; };
  // The mean brightness is 0 to 255, so the level is 0 to 4 and stays inside the five shades.
  // White over black gives 127 * 5 / 256 = 2, the middle shade.
  int level = (brightness(cell.top) + brightness(cell.bottom)) / 2 * 5 / 256;
  // The terminal's text colour is the light: bright pixels are the full blocks.
  static constexpr const char* kUnicodeShades[] = {" ", "░", "▒", "▓", "█"};
  static constexpr const char* kAsciiShades[] = {" ", ".", "+", "%", "#"};
  return (charset == Charset::Utf8 ? kUnicodeShades : kAsciiShades)[level];
}

}  // namespace terminal
