#pragma once

#include "platform/gdi/Font.h"

// A font object: it owns the font it creates and deletes it when it goes.
class CFont {
 public:
  CFont() = default;
  // Ours: a wrapper of a font that someone else owns.
  explicit CFont(HFONT borrowed) : m_hObject(borrowed), m_bOwned(false) {}
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont() { DeleteObject(); }

  BOOL CreateFontIndirect(const LOGFONT* description);
  BOOL DeleteObject();
  operator HFONT() const { return m_hObject; }

  HFONT m_hObject = nullptr;

 private:
  bool m_bOwned = true;
};
