#pragma once

#include <string>
#include <string_view>

#include "platform/base/Geometry.h"

namespace platform {

// What one device unit is. A position kept in one kind means nothing in the other.
enum class DeviceUnit { Cell, Pixel };

// What the front end tells the window system about its device. All sizes are in device units:
// pixels on the desktop, character cells in a terminal. The defaults describe a terminal of
// 80 x 25 cells, where one cell is 4 x 8 dialog units and an 8-point font is one cell high.
struct DeviceMetrics {
  DeviceUnit unit = DeviceUnit::Cell;
  SIZE screen{80, 25};
  SIZE dialogBaseUnits{1, 1};  // device units for 4 horizontal and for 8 vertical dialog units
  int captionHeight = 1;
  SIZE captionButton{3, 1};    // the system-menu box and the minimize button in a caption
  SIZE dialogFrame{1, 1};      // each side of a dialog's frame
  SIZE border{0, 0};           // each side of a WS_BORDER frame
  int verticalScrollBarWidth = 1;
  int horizontalScrollBarHeight = 1;
  SIZE icon{8, 4};
  SIZE logicalPixelsPerInch{9, 9};
  SIZE bitmapPixelsPerUnit{1, 1};  // how many pixels of a bitmap make one device unit
};

// A font as the window system knows it: what text measurement needs.
struct FontDescription {
  int height = 1;    // character height in device units
  int weight = 400;  // 400 normal, 700 bold
  std::string face;
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The front end measures text in the font it draws with.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int TextWidth(const FontDescription& font, std::string_view text) const = 0;
  virtual int LineHeight(const FontDescription& font) const = 0;
};

// The terminal's measure: every character (every UTF-8 sequence, and every byte that is not part
// of one) is one cell wide and every line one cell high.
class CellTextMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const FontDescription&, std::string_view text) const override;
  int LineHeight(const FontDescription&) const override { return 1; }
};

}  // namespace platform
