#include "platform/base/DeviceMetrics.h"

#include "platform/text/Utf8.h"

namespace platform {

int CellTextMeasurer::TextWidth(const FontDescription&, std::string_view text) const {
  int cells = 0;
  // Most text is ASCII, a cell a byte, and is counted without decoding.
  for (std::size_t offset = 0; offset < text.size(); ++cells)
    offset += static_cast<unsigned char>(text[offset]) < 0x80 ? 1 : CharacterAt(text, offset).length;
  return cells;
}

}  // namespace platform
