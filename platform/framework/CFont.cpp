/*
 * Creates and deletes a font; creating lets go of the earlier one first, and a borrowed font is
 * merely forgotten.
 */
#include "platform/framework/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* description) {
  DeleteObject();
  m_hObject = ::CreateFontIndirect(description);
  m_bOwned = true;
  return m_hObject ? TRUE : FALSE;
}

BOOL CFont::DeleteObject() {
  if (!m_hObject) return FALSE;
  BOOL deleted = m_bOwned ? ::DeleteObject(m_hObject) : TRUE;
  m_hObject = nullptr;
  return deleted;
}
