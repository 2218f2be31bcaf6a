#include "window/ResultListBox.h"

#include <algorithm>

#include "platform/base/VirtualKeys.h"
#include "platform//framework/CWinApp.h"
#include "platform/menus/MenuTracking.h"
#include "window/ReckonerDlg.h"

BEGIN_MESSAGE_MAP(CResultListBox, CListBox)
  ON_WM_RBUTTONDOWN()
  ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

void CResultListBox::OnRButtonDown(UINT flags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  CRect list;
  GetWindowRect(&list);
  // The click leaves the selection as it was: the commands work on the lines selected before.
  if (list.PtInRect(screen)) TrackContextMenu(screen);
  CListBox::OnRButtonDown(flags, point);
}

LRESULT CResultListBox::OnKeyDown(WPARAM key, LPARAM) {
  bool shift = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  if (key != VK_APPS && !(key == VK_F10 && shift)) return Default();
  CRect line;
  if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(GetCaretIndex()), reinterpret_cast<LPARAM>(&line)) == LB_ERR)
    GetClientRect(&line);
  CRect client;
  GetClientRect(&client);
  // Below the caret line, or at the list's bottom when that line is scrolled out of sight.
  CPoint at(line.left, std::clamp<int>(line.bottom, client.top, client.bottom));
  ClientToScreen(&at);
  TrackContextMenu(at);
  return 0;
}

void CResultListBox::TrackContextMenu(POINT screenPoint) {
  if (GetSelCount() <= 0) return;
  HMENU menu = ::LoadMenu(IDR_RESULTS_MENU);
  ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0,
                   AfxGetApp()->m_pMainWnd->m_hWnd, nullptr);
  ::DestroyMenu(menu);
}
