/*
 * Moves a top-level window with the arrow keys inside a modal loop. MoveByKeyboard takes the
 * capture and marks the window as moving before Run, and undoes both after it, however the loop
 * ended. MoveLoop turns keys into MoveWindow calls and swallows other key and mouse input; the
 * rest, paints included, is dispatched as usual.
 */
#include "platform/core/KeyboardMove.h"

#include <algorithm>

#include "platform/core/ModalLoop.h"
#include "platform/base/ScreenPlacement.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

class MoveLoop final : public ModalLoop {
 public:
  explicit MoveLoop(HWND window) : ModalLoop(std::nullopt), m_window(window) {
    GetWindowRect(window, &m_start);
  }

 protected:
  bool HandleModalMessage(MSG& message) override {
    switch (message.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        HandleKey(static_cast<UINT>(message.wParam));
        return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        End(0);
        return true;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MOUSEMOVE:
      case WM_MOUSEWHEEL:
        return true;
      default:
        return false;
    }
  }

  bool CanContinue() const override { return IsWindow(m_window) != FALSE; }

 private:
  void HandleKey(UINT key) {
    SIZE base = WindowSystem::the().Metrics().dialogBaseUnits;
    // Halving a tiny height could give 0 and a key that does nothing, hence the minimum of 1. Base
    // units of 8 by 16 give steps of 8 and 8.
    SIZE step{std::max(1, base.cx), std::max(1, base.cy / 2)};
    switch (key) {
      case VK_LEFT:
        MoveBy(-step.cx, 0);
        break;
      case VK_RIGHT:
        MoveBy(step.cx, 0);
        break;
      case VK_UP:
        MoveBy(0, -step.cy);
        break;
      case VK_DOWN:
        MoveBy(0, step.cy);
        break;
      case VK_RETURN:
        End(0);
        break;
      case VK_ESCAPE:
        MoveTo({m_start.left, m_start.top});
        End(0);
        break;
    }
  }

  void MoveBy(int dx, int dy) {
    RECT now;
    GetWindowRect(m_window, &now);
    MoveTo(KeptOnScreen(OffsetRect(now, dx, dy), WindowSystem::the().Metrics().screen));
  }

  void MoveTo(POINT at) {
    // The size comes from the frame, not from GetWindowRect, which gives the icon's size for a
    // minimized window.
    RECT frame = WindowSystem::the().Find(m_window)->Frame();
    MoveWindow(m_window, at.x, at.y, RectWidth(frame), RectHeight(frame), TRUE);
  }

  HWND m_window;
  RECT m_start;
};

}  // namespace

void MoveByKeyboard(HWND window) {
  WindowSystem& system = WindowSystem::the();
  Window* found = system.Find(window);
  // One move runs at a time, since the system holds a single moving window.
  if (!found || found->Parent() != 0 || system.Moving() != 0) return;
  HWND previousCapture = GetCapture();
  SetCapture(window);
  system.SetMoving(window);
  MoveLoop loop(window);
  loop.Run();
  system.SetMoving(0);
  // The former holder may have been destroyed during the loop.
  if (previousCapture != 0 && IsWindow(previousCapture))
    SetCapture(previousCapture);
  else
    ReleaseCapture();
}

}  // namespace platform
