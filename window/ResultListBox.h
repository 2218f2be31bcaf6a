#pragma once

#include "platform/framework/CListBox.h"

// The results list: its context menu, menu 200, for the selected lines. The commands of the menu
// go to the calculator dialog, which owns the menu while it is shown.
class CResultListBox : public CListBox {
 public:
  CResultListBox() = default;
  ~CResultListBox() override = default;

  WNDPROC* GetSuperWndProcAddr() override { return &m_pfnSuper; }

 protected:
  void OnRButtonDown(UINT flags, CPoint point);
  // Shift+F10 and the Menu key open the menu at the caret line, for the keyboard.
  LRESULT OnKeyDown(WPARAM key, LPARAM flags);

  DECLARE_MESSAGE_MAP()

 private:
  // The menu at `screenPoint` when at least one line is selected.
  void TrackContextMenu(POINT screenPoint);

  WNDPROC m_pfnSuper = nullptr;
};
