#pragma once

#include <cstdint>

#include "frontends/terminal/screen/CellGrid.h"
#include "platform/resources/Image.h"

namespace terminal {

// A picture as cells: each cell shows `pixelsPerCell` of its pixels, its upper half the colour of
// the upper pixels and its lower half that of the lower ones. Transparent pixels show
// `background` (0xRRGGBB).
void DrawPicture(CellGrid& grid, POINT at, const resources::Image& image, SIZE pixelsPerCell, std::uint32_t background,
                 RECT clip);

}  // namespace terminal
