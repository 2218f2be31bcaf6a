/*
 * Measures text in cells, one for each UTF-8 character whatever the font: "é" is two bytes but one
 * cell.
 */
#include "platform/core/DeviceMetrics.h"

#include "platform/text/Utf8.h"

namespace platform {

int CellTextMeasurer::TextWidth(const FontDescription&, std::string_view text) const {
  int cells = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += CharacterAt(text, offset).length) ++cells;
  return cells;
}

}  // namespace platform
