/*
 * Turns mouse, keyboard and focus messages into a button's pressed and focused state and reports
 * clicks to the parent. A press starts with the left mouse button or the space bar, each with its
 * own tracking flag; StopTracking ends both. Changes of the pressed look go through SetPressed,
 * which announces only real differences. The kind is not stored but read from the window's style
 * on each use, so BM_SETSTYLE can change it at run time.
 */
#include "platform/controls/ButtonControl.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/base/Styles.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {

ButtonKind ButtonControl::KindOf(const Window& window) {
  switch (window.Style() & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON:
      return ButtonKind::DefaultPush;
    case BS_OWNERDRAW:
      return ButtonKind::OwnerDraw;
    default:
      return ButtonKind::Push;
  }
}

bool ButtonControl::IsPushButton(const Window& window) {
  return window.Kind() == WindowKind::Button && KindOf(window) != ButtonKind::OwnerDraw;
}

LRESULT ButtonControl::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND handle = window.Handle();
  switch (message) {
    case WM_GETDLGCODE:
      switch (KindOf(window)) {
        case ButtonKind::Push:
          return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case ButtonKind::DefaultPush:
          return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case ButtonKind::OwnerDraw:
          return DLGC_BUTTON;
      }
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(handle);
      m_mouseTracking = true;
      // The capture brings later moves and the release here even when the mouse has left the
      // button.
      SetCapture(handle);
      SetPressed(window, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging out of the button lifts it without ending the tracking, so dragging back in
      // presses it again.
      if (m_mouseTracking) SetPressed(window, PtInRect(WindowSystem::the().ClientRect(handle), PointFromParam(lParam)));
      return 0;
    case WM_LBUTTONUP: {
      if (!m_mouseTracking) return 0;
      // Decided before StopTracking, which clears m_pressed; the parent is told once the state is
      // reset.
      bool clicked = m_pressed && PtInRect(WindowSystem::the().ClientRect(handle), PointFromParam(lParam));
      StopTracking(window);
      if (clicked) NotifyParent(window, BN_CLICKED);
      return 0;
    }
    case WM_KEYDOWN:
      // A repeat from a held key carries kKeyWasDown and starts no new press.
      if (wParam == VK_SPACE && !(lParam & kKeyWasDown)) {
        m_spaceDown = true;
        SetPressed(window, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && m_spaceDown) {
        StopTracking(window);
        NotifyParent(window, BN_CLICKED);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      m_focused = message == WM_SETFOCUS;
      // Losing the focus drops a half-made click: the later release of the space bar finds
      // m_spaceDown false and sends nothing.
      if (!m_focused) StopTracking(window);
      WindowSystem::the().Invalidate(handle);
      SendMessage(window.Parent(), WM_CHILDFOCUS, m_focused ? TRUE : FALSE, static_cast<LPARAM>(handle));
      return 0;
    case BM_GETSTATE:
      return (m_pressed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      // Changes the look alone: no tracking starts, so no click can follow from it.
      SetPressed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      // The default look is shown whatever lParam asks, so a change is always repainted.
      if (IsPushButton(window) && (wParam == BS_PUSHBUTTON || wParam == BS_DEFPUSHBUTTON) &&
          (window.Style() & BS_TYPEMASK) != wParam) {
        window.SetStyle((window.Style() & ~BS_TYPEMASK) | static_cast<DWORD>(wParam));
        ShowChange(window, Change::StateChanged);
      }
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

void ButtonControl::SetPressed(Window& window, bool pressed) {
  if (m_pressed == pressed) return;
  m_pressed = pressed;
  ShowChange(window, Change::StateChanged);
}

void ButtonControl::StopTracking(Window& window) {
  if (m_mouseTracking && GetCapture() == window.Handle()) ReleaseCapture();
  m_mouseTracking = false;
  m_spaceDown = false;
  SetPressed(window, false);
}

void ButtonControl::Paint(Window& window) {
  HWND handle = window.Handle();
  PAINTSTRUCT paint;
  BeginPaint(handle, &paint);
  if (KindOf(window) == ButtonKind::OwnerDraw) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(window.Id());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (m_pressed ? ODS_SELECTED : 0) | (m_focused ? ODS_FOCUS : 0) | (window.IsEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = handle;
    item.hDC = paint.hdc;
    item.rcItem = WindowSystem::the().ClientRect(handle);
    // The item lives in this stack frame, so the parent can use it only while it handles the
    // message.
    SendMessage(window.Parent(), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  }
  EndPaint(handle, &paint);
}

}  // namespace platform
