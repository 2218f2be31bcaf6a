#pragma once

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Types.h"

inline constexpr int LF_FACESIZE = 32;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// The description of a font to create. A negative height is the character height, a positive one
// the cell height; this system does not tell them apart. 0 means the window's own height.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfWeight = 0;
  BYTE lfItalic = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

namespace platform {

class FontObject {
 public:
  explicit FontObject(const LOGFONT& description) : m_description(description) {}
  // The font as text measurement sees it; what the description leaves open comes from `base`.
  FontDescription Resolve(const FontDescription& base) const;

 private:
  LOGFONT m_description;
};

}  // namespace platform

// Font handles are checked on every use: one that names no live font fails instead of being read.
using HFONT = platform::FontObject*;

HFONT CreateFontIndirect(const LOGFONT* description);
BOOL DeleteObject(HFONT font);

namespace platform {
// nullptr for a handle that names no live font.
const FontObject* FindFont(HFONT font);
}  // namespace platform
