/*
 * Answers the messages of a static control: what it shows is decided from the window's style at
 * each call, while the icon handle lives in the object.
 */
#include "platform/controls/StaticControl.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/base/Styles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {

StaticKind StaticControl::KindOf(const Window& window) {
  switch (window.Style() & SS_TYPEMASK) {
    case SS_ICON:
      return StaticKind::Icon;
    case SS_BLACKFRAME:
      return StaticKind::Frame;
    // Every other type counts as text, SS_LEFT and SS_CENTER among them.
    default:
      return StaticKind::Text;
  }
}

LRESULT StaticControl::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON: {
      // The previous handle goes back to the sender; neither icon is destroyed here.
      HICON previous = m_icon;
      m_icon = reinterpret_cast<HICON>(wParam);
      ShowChange(window, Change::ValueChanged);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(m_icon);
    default:
      return DefWindowProc(window.Handle(), message, wParam, lParam);
  }
}

}  // namespace platform
