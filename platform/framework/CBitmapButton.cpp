/*
 * Loads a button's bitmaps by names built from its caption, fits the button to the normal one and
 * draws the one for its current state. AutoLoad must attach the window first, since the caption
 * and the size both go through it.
 */
#include "platform/framework/CBitmapButton.h"

#include "platform/gdi/Pictures.h"

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent) {
  if (!SubclassDlgItem(id, parent)) return FALSE;
  CString caption;
  GetWindowText(caption);
  // The caption "OK" asks for "OKU", "OKD", "OKF" and "OKX".
  if (!LoadBitmaps(caption + "U", caption + "D", caption + "F", caption + "X")) return FALSE;
  SizeToContent();
  return TRUE;
}

BOOL CBitmapButton::LoadBitmaps(LPCSTR normal, LPCSTR pressed, LPCSTR focused, LPCSTR disabled) {
  m_bitmap = ::LoadBitmap(normal);
  m_bitmapSel = ::LoadBitmap(pressed);
  m_bitmapFocus = ::LoadBitmap(focused);
  m_bitmapDisabled = ::LoadBitmap(disabled);
  return m_bitmap ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent() {
  if (!m_bitmap) return;
  RECT frame{};
  ::GetWindowRect(m_hWnd, &frame);
  // GetWindowRect gives screen coordinates but a child is moved in its parent's, so the corner is
  // converted to keep the button in place.
  POINT topLeft{frame.left, frame.top};
  ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
  SIZE size = ::GetBitmapDeviceSize(m_bitmap);
  MoveWindow(topLeft.x, topLeft.y, size.cx, size.cy, TRUE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
  HBITMAP shown = m_bitmap;
  // A state without a bitmap yields to the next: pressed and focused with no pressed bitmap shows
  // the focused one.
  if ((item->itemState & ODS_SELECTED) && m_bitmapSel)
    shown = m_bitmapSel;
  else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus)
    shown = m_bitmapFocus;
  else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled)
    shown = m_bitmapDisabled;
  if (shown) ::DrawBitmap(item->hDC, item->rcItem.left, item->rcItem.top, shown);
}
