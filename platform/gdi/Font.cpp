/*
 * Owns every font from CreateFontIndirect until DeleteObject, in a table keyed by the font's own
 * address, against which FindFont checks handles.
 */
#include "platform/gdi/Font.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace platform {
namespace {
std::unordered_map<HFONT, std::unique_ptr<FontObject>>& Fonts() {
  static std::unordered_map<HFONT, std::unique_ptr<FontObject>> fonts;
  return fonts;
}
}  // namespace

// Zero or empty fields keep the base font's value. The sign of lfHeight is dropped: -12 and 12
// both give 12.
FontDescription FontObject::Resolve(const FontDescription& base) const {
  FontDescription font = base;
  if (m_description.lfHeight != 0) font.height = m_description.lfHeight < 0 ? -m_description.lfHeight : m_description.lfHeight;
  if (m_description.lfWeight != 0) font.weight = m_description.lfWeight;
  // The length is bounded because a name may fill the whole array and leave no terminator.
  if (m_description.lfFaceName[0] != '\0')
    font.face.assign(m_description.lfFaceName, strnlen(m_description.lfFaceName, LF_FACESIZE));
  return font;
}

const FontObject* FindFont(HFONT font) {
  return Fonts().contains(font) ? font : nullptr;
}

}  // namespace platform

HFONT CreateFontIndirect(const LOGFONT* description) {
  if (!description) return nullptr;
  auto font = std::make_unique<platform::FontObject>(*description);
  HFONT handle = font.get();
  platform::Fonts().emplace(handle, std::move(font));
  return handle;
}

BOOL DeleteObject(HFONT font) { return platform::Fonts().erase(font) > 0 ? TRUE : FALSE; }
