#pragma once

#include "platform/framework/CButton.h"

// An owner-drawn button that shows a bitmap for each of its states: normal, pressed, focused and
// disabled. A state without a bitmap of its own shows the normal one.
class CBitmapButton : public CButton {
 public:
  // Attaches the object to the dialog's button `id` and loads the bitmaps named by its caption
  // plus "U", "D", "F" and "X"; the button takes the size of "U". FALSE when "U" is missing: the
  // button then keeps its size and shows nothing.
  BOOL AutoLoad(UINT id, CWnd* parent);
  // FALSE when the normal bitmap is missing; the others may be null or missing.
  BOOL LoadBitmaps(LPCSTR normal, LPCSTR pressed = nullptr, LPCSTR focused = nullptr, LPCSTR disabled = nullptr);
  void SizeToContent();

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  HBITMAP m_bitmap = nullptr;
  HBITMAP m_bitmapSel = nullptr;
  HBITMAP m_bitmapFocus = nullptr;
  HBITMAP m_bitmapDisabled = nullptr;
};
