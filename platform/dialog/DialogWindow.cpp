/*
 * Gives a dialog's messages first to its own procedure, if it has one, and applies the defaults
 * here to those it declines, with the rest going to DefWindowProc. The id of the default button is
 * kept here, read and changed by message. End records the result and passes it to the modal loop
 * if one is attached.
 */
#include "platform/dialog/DialogWindow.h"

#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/dialog/DialogManager.h"
#include "platform/menus/SystemMenu.h"

namespace platform {

LRESULT DialogWindow::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND handle = window.Handle();
  if (m_procedure) {
    BOOL handled = m_procedure(handle, message, wParam, lParam);
    // FALSE is an answer to this message, not a refusal, so it must not fall through to the TRUE
    // below.
    if (message == WM_INITDIALOG) return handled;
    if (handled) return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case DM_GETDEFID:
      return m_defaultId;
    case DM_SETDEFID:
      m_defaultId = static_cast<int>(wParam);
      ShowDefaultButton(handle);
      return TRUE;
    case WM_CLOSE:
      PressCancel(handle);
      return 0;
    case WM_CHILDFOCUS:
      // The focused push button is the one that Enter presses.
      ShowDefaultButton(handle);
      return 0;
    case WM_SETFOCUS:
      if (HWND first = GetNextDlgTabItem(handle, 0, FALSE)) SetFocus(first);
      return 0;
    case WM_SYSCOMMAND:
      // The system menu is a dialog's: the window model below knows no menus.
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        TrackSystemMenu(handle, MenuOpening::Keyboard);
        return 0;
      }
      // The low four bits are masked off before comparing, so 0xF093 counts as 0xF090.
      if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
        TrackSystemMenu(handle, MenuOpening::Mouse);
        return 0;
      }
      return DefWindowProc(handle, message, wParam, lParam);
    default:
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

void DialogWindow::End(int result) {
  // The first result stands, even when it is 0, because the test asks whether a value is present.
  if (m_endResult) return;
  m_endResult = result;
  if (m_loop) m_loop->End(result);
}

}  // namespace platform
