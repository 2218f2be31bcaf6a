#pragma once

#include "platform/framework/CWnd.h"

// A button control. An owner-drawn button with an object of its own draws itself in DrawItem.
class CButton : public CWnd {
 public:
  void SetState(BOOL pressed) { SendMessage(BM_SETSTATE, pressed); }

  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
