#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Messages.h"
#include "platform/base/Styles.h"
#include "platform/core/WindowBehavior.h"
#include "platform/gdi/Canvas.h"

namespace platform {

enum class WindowState { Normal, Minimized };

// What a new window starts with.
struct WindowCreation {
  std::unique_ptr<WindowBehavior> behavior;
  HWND parent = 0;  // a child lives in its parent's client area
  HWND owner = 0;   // a top-level window may be owned: it goes when its owner goes
  DWORD style = 0;
  int id = 0;
  std::string text;
  RECT frame;  // in the parent's client coordinates, or on the screen for a top-level window
  FontDescription font;
};

// One window's state. The window system changes it; front ends read it.
class Window {
 public:
  Window(HWND handle, WindowCreation creation);

  HWND Handle() const { return m_handle; }
  HWND Parent() const { return m_parent; }
  HWND Owner() const { return m_owner; }
  // In creation order, which is the dialog's tab order and, first on top, the stacking order.
  const std::vector<HWND>& Children() const { return m_children; }
  void AddChild(HWND child) { m_children.push_back(child); }
  void RemoveChild(HWND child);

  int Id() const { return m_id; }
  DWORD Style() const { return m_style; }
  bool HasStyle(DWORD bits) const { return (m_style & bits) == bits; }
  void SetStyle(DWORD style) { m_style = style; }
  // Its own flags; IsWindowVisible also looks at the ancestors.
  bool IsShown() const { return HasStyle(WS_VISIBLE); }
  bool IsEnabled() const { return !HasStyle(WS_DISABLED); }

  const std::string& Text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }

  RECT Frame() const { return m_frame; }
  void SetFrame(RECT frame) { m_frame = frame; }
  WindowState State() const { return m_state; }
  void SetState(WindowState state) { m_state = state; }

  WNDPROC Procedure() const { return m_procedure; }
  void SetProcedure(WNDPROC procedure) { m_procedure = procedure; }
  WindowBehavior* Behavior() const { return m_behavior.get(); }
  WindowKind Kind() const { return m_behavior->Kind(); }

  const FontDescription& Font() const { return m_font; }

  const Canvas& Picture() const { return m_picture; }
  void SetPicture(Canvas picture);
  void AddToPicture(const Canvas& drawings);

  // Destruction in progress: the window still answers messages until WM_NCDESTROY is handled.
  bool IsDestroying() const { return m_destroying; }
  void MarkDestroying() { m_destroying = true; }

  // A window stays in memory while one of its messages is being handled, so that a window
  // procedure may destroy its own window.
  void Retain() { ++m_useCount; }
  bool Release() { return --m_useCount == 0; }
  bool IsInUse() const { return m_useCount > 0; }

 private:
  HWND m_handle;
  HWND m_parent;
  HWND m_owner;
  std::vector<HWND> m_children;
  int m_id;
  DWORD m_style;
  std::string m_text;
  RECT m_frame;
  WindowState m_state = WindowState::Normal;
  WNDPROC m_procedure = BuiltInWindowProcedure;
  std::unique_ptr<WindowBehavior> m_behavior;
  FontDescription m_font;
  Canvas m_picture;
  bool m_destroying = false;
  int m_useCount = 0;
};

}  // namespace platform
