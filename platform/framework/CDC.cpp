/*
 * Forwards drawing calls to a device context and pairs getting a context with giving it back,
 * through the constructors and destructors of the paint and client contexts. SelectObject returns
 * the previous font in a borrowed wrapper that the context object keeps, so the pointer lasts no
 * longer than that object.
 */
#include "platform/framework/CDC.h"

#include "platform/framework/CWnd.h"

CFont* CDC::SelectObject(CFont* font) {
  HFONT previous = ::SelectObject(m_hDC, font ? font->m_hObject : nullptr);
  if (!previous) return nullptr;
  // A font selected back and forth is handed back in the same wrapper each time.
  for (const std::unique_ptr<CFont>& returned : m_returnedFonts) {
    if (returned->m_hObject == previous) return returned.get();
  }
  m_returnedFonts.push_back(std::make_unique<CFont>(previous));
  return m_returnedFonts.back().get();
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  DWORD extent = ::GetTextExtent(m_hDC, text, count);
  return {LOWORD(extent), HIWORD(extent)};
}

void CDC::LPtoDP(LPSIZE size) const {
  if (!size) return;
  // Converted as the distance between two mapped points, so that the mapping's origin drops out.
  POINT corners[2] = {{0, 0}, {size->cx, size->cy}};
  ::LPtoDP(m_hDC, corners, 2);
  *size = {corners[1].x - corners[0].x, corners[1].y - corners[0].y};
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : 0) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : 0) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }
