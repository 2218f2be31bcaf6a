/*
 * Two drawings are held as text and handed out by key. Each picture is an array of strings, one
 * per pixel row, in which a character picks its colour from a small palette. An Image ties rows
 * and palette to a width, a height and a colour count, and the icon groups two such images. The
 * two lookup functions at the end are the way in from outside: a number finds the icon, a name
 * finds the moth, and both return addresses of constants, so nothing is built or freed at run
 * time.
 */
#include "resources/Images.h"

#include <string_view>

#include "resources/ResourceIds.h"

namespace resources {
namespace {

// The program's icon: a calculator, in 16 colours. '.' is transparent.
constexpr PaletteEntry kCalculatorPalette[] = {
    {'.', kTransparent},  {'k', 0x000000}, {'s', 0xC0C0C0}, {'w', 0xFFFFFF},
    {'g', 0x008000}, {'r', 0xFF0000},
};

// 32 strings of 32 characters, matching the 32, 32 given in kCalculatorImages; a row added or cut
// here must be matched there. Across, it is 4 transparent, 24 of calculator and 4 transparent. The
// key rows are three pixels high with one grey row between them, except the last, which is two
// high so that the body still closes inside the 32 rows.
constexpr const char* kCalculator32[] = {
    "................................",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "....kssssssssssssssssssssssk....",
    "....kssssssssssssssssssssssk....",
    "....ksskkkkkkkkkkkkkkkkkkssk....",
    "....ksskgggggggggggggggggssk....",
    "....ksskggggggggggkgkgkggssk....",
    "....ksskggggggggggkgkgkggssk....",
    "....ksskggggggggggkgkgkggssk....",
    "....ksskgggggggggggggggggssk....",
    "....ksskgggggggggggggggggssk....",
    "....kssssssssssssssssssssssk....",
    "....kssssssssssssssssssssssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....kssssssssssssssssssssssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....kssssssssssssssssssssssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....kssssssssssssssssssssssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....ksswwwwswwwswwwwsrrrsssk....",
    "....kssssssssssssssssssssssk....",
    "....kssssssssssssssssssssssk....",
    "....kssssssssssssssssssssssk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................",
};

// Drawn separately instead of being scaled down, because the one-pixel gaps between the keys above
// would not survive halving. The three white keys of a row become one block of six pixels, the red
// key a single pixel and the digits one black block. Each row is still exactly 16 characters: 2 +
// 12 + 2.
constexpr const char* kCalculator16[] = {
    "................",
    "..ksssssssssss..",
    "..kskkkkkkkkks..",
    "..ksgggggkkkgs..",
    "..ksgggggkkkgs..",
    "..ksgggggggggs..",
    "..ksssssssssss..",
    "..kswwwwwwsrss..",
    "..ksssssssssss..",
    "..kswwwwwwsrss..",
    "..ksssssssssss..",
    "..kswwwwwwsrss..",
    "..ksssssssssss..",
    "..kswwwwwwsrss..",
    "..ksssssssssss..",
    "..kkkkkkkkkkkk..",
};

// Both sizes share one palette, so a colour changed there changes in both. The third number is the
// colour count the picture was made for, not the palette's length, which is 6 here.
constexpr Image kCalculatorImages[] = {
    {32, 32, 16, kCalculatorPalette, kCalculator32},
    {16, 16, 16, kCalculatorPalette, kCalculator16},
};

// The icon is one object with both sizes in it, so whoever draws it has a 32 and a 16 pixel
// version to pick from.
constexpr Icon kCalculatorIcon{kCalculatorImages};

// The About box's hidden picture: a moth on the dialog's grey, made for 256 colours.
constexpr PaletteEntry kMothPalette[] = {
    {'.', 0xC0C0C0}, {'d', 0x3B2A1A}, {'b', 0x6B4E2E}, {'t', 0xA88454}, {'e', 0xE8D8B0},
};

// Each row is 44 characters and mirrors itself about its middle, between columns 21 and 22 counted
// from 0, with the body in columns 20 to 23. A pixel changed on one wing needs its twin on the
// other. The seven rows of dots at the end belong to the picture: without them it would have 52
// rows and not the 59 that kMoth states.
constexpr const char* kMothRows[] = {
    "...........dd..................dd...........",
    ".............d................d.............",
    "..............d..............d..............",
    "...............d............d...............",
    "................d..........d................",
    ".................dd......dd.................",
    "..................dddddddd..................",
    "...................dddddd...................",
    ".......bbbbbbbb....dddddd....bbbbbbbb.......",
    ".....bbbbbbbbbbbb..dddddd..bbbbbbbbbbbb.....",
    "....bbbbbbbbbbbbbb.dddddd.bbbbbbbbbbbbbb....",
    "...bbbbbttttttbbbbb.dddd.bbbbbttttttbbbbb...",
    "...bbbbttttttttbbbb.dddd.bbbbttttttttbbbb...",
    "..bbbbttttttttttbbbbddddbbbbttttttttttbbbb..",
    "..bbbttttttttttttbbbddddbbbttttttttttttbbb..",
    ".bbbttttttttttttttbbddddbbttttttttttttttbbb.",
    ".bbbttttttttttttttbbddddbbttttttttttttttbbb.",
    ".bbbtttteeeettttttbbddddbbtttttteeeettttbbb.",
    ".bbttttteddetttttttbddddbttttttteddetttttbb.",
    ".bbtttteddddettttttbddddbtttttteddddettttbb.",
    ".bbttttteddetttttttbddddbttttttteddetttttbb.",
    ".bbttttteeeetttttttbddddbttttttteeeetttttbb.",
    ".bbttttttttttttttttbddddbttttttttttttttttbb.",
    ".bbbttttttttttttttbbddddbbttttttttttttttbbb.",
    ".bbbttttttttttttttbbddddbbttttttttttttttbbb.",
    ".bbbttttttttttttttbbddddbbttttttttttttttbbb.",
    "..bbbttttttttttttbbbddddbbbttttttttttttbbb..",
    "..bbbbttttttttttbbbbddddbbbbttttttttttbbbb..",
    "...bbbbttttttttbbbb.dddd.bbbbttttttttbbbb...",
    "...bbbbbttttttbbbbb.dddd.bbbbbttttttbbbbb...",
    "....bbbbbbbbbbbbbb..dddd..bbbbbbbbbbbbbb....",
    ".....bbbbbbbbbbbbb..dddd..bbbbbbbbbbbbb.....",
    ".......bbbbbbtbbbbb.dddd.bbbbbtbbbbbb.......",
    ".......bbbbtttttbbbbddddbbbbtttttbbbb.......",
    ".......bbbtttttttbbbddddbbbtttttttbbb.......",
    "......bbbtttttttttbbddddbbtttttttttbbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbtttttttttttbddddbtttttttttttbb......",
    "......bbbtttttttttbbddddbbtttttttttbbb......",
    ".......bbbtttttttbbbddddbbbtttttttbbb.......",
    ".......bbbbtttttbbbbddddbbbbtttttbbbb.......",
    "........bbbbbtbbbbb.dddd.bbbbbtbbbbb........",
    ".........bbbbbbbbb..dddd..bbbbbbbbb.........",
    "..........bbbbbbb...dddd...bbbbbbb..........",
    "....................dddd....................",
    "....................dddd....................",
    "....................dddd....................",
    "............................................",
    "............................................",
    "............................................",
    "............................................",
    "............................................",
    "............................................",
    "............................................",
};

// Here '.' is a solid grey and not transparent as in the icon, so the moth covers its whole 44 by
// 59 rectangle.
constexpr Image kMoth{44, 59, 256, kMothPalette, kMothRows};

}  // namespace

// The pointer stays valid for the whole run, and the caller must not free it.
const Icon* FindIcon(unsigned id) { return id == IDI_CALCULATOR ? &kCalculatorIcon : nullptr; }

// The string_view compares the characters, not the addresses, and the whole name must match in
// length and case: "MOTH" or "mothu" gives nullptr.
const Image* FindBitmap(std::string_view name) { return name == IDB_PICTURE_UP ? &kMoth : nullptr; }

}  // namespace resources
