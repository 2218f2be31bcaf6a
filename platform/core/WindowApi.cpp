/*
 * The global window functions are a thin layer over the one WindowSystem: they look a handle up,
 * then read or change the Window it names, and those that find none return 0, FALSE or null. A
 * change of visibility, enabling, position or text reaches the window's procedure as a message,
 * and listeners hear of it through Announce once the state is set. A message goes to the window's
 * current procedure, at first BuiltInWindowProcedure, which hands it to the window's behavior.
 * DefWindowProc holds the common defaults and often answers by sending a further message, so that
 * a procedure can step in at each stage.
 */
#include "platform/core/WindowApi.h"

#include <algorithm>
#include <cstring>

#include "platform/core/KeyboardMove.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowSystem.h"
#include "platform/gdi/DeviceContext.h"

using platform::Window;
using platform::WindowState;
using platform::WindowSystem;

namespace {
WindowSystem& System() { return WindowSystem::the(); }
Window* Find(HWND window) { return System().Find(window); }

// Cuts the text to fit and ends it with a NUL, which the returned count leaves out: "Hello" with a
// size of 4 gives "Hel" and 3. Without a buffer or a positive size nothing is written.
int CopyText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int count = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}
}  // namespace

namespace platform {
// The procedure a Window starts with. After subclassing it is reached through CallWindowProc, with
// the pointer that SubclassWindow returned.
LRESULT BuiltInWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(handle);
  if (!window) return 0;
  return window->Behavior()->HandleMessage(*window, message, wParam, lParam);
}
}  // namespace platform

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return System().Send(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The time is 0 here, while input messages carry their event's number.
  return System().Post({window, message, wParam, lParam, 0, System().CursorPosition()}) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handle is looked up again at each call, so a subclass procedure that has just destroyed
  // the window gets 0 instead of running the older procedure.
  return procedure && Find(window) ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(handle);
  if (!window) return 0;
  switch (message) {
    case WM_SETTEXT:
      // A null pointer sets an empty text.
      window->SetText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      System().Invalidate(handle);
      System().Announce({platform::Change::TextChanged, handle});
      // SetWindowText takes this result as its own success, so a procedure that handles WM_SETTEXT
      // itself must also return nonzero.
      return TRUE;
    case WM_GETTEXT:
      return CopyText(window->Text(), reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->Text().size());
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF012 is treated as 0xF010. SC_MOUSEMENU
      // and SC_KEYMENU have no case here, so whatever opens the system menu must take them before
      // this default does.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // Sent rather than destroying at once, so that the window's procedure can refuse or ask
          // first; the default for WM_CLOSE then destroys the window.
          SendMessage(handle, WM_CLOSE);
          break;
        case SC_MINIMIZE:
          ShowWindow(handle, SW_MINIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(handle, SW_RESTORE);
          break;
        case SC_MOVE:
          platform::MoveByKeyboard(handle);
          break;
      }
      return 0;
    // wParam is the hit-test code and lParam the screen point, as the input router posts them; the
    // point is passed on with the system command.
    case WM_NCLBUTTONDOWN:
      // The frame's buttons do what their system commands do; the icon of a minimized window
      // opens the system menu.
      switch (wParam) {
        case HTSYSMENU:
          SendMessage(handle, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
          break;
        case HTMINBUTTON:
          SendMessage(handle, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
          break;
        case HTCAPTION:
          // A minimized window reports its whole icon as HTCAPTION; on a normal window a press on
          // the caption does nothing here.
          if (window->State() == WindowState::Minimized) SendMessage(handle, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
          break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window that holds the focus, as its system menu's Close does.
      if (wParam == VK_F4) SendMessage(System().TopLevelOf(handle), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCHAR:
      // Alt+Space opens the system menu of the window that holds the focus, and so does
      // Alt+Hyphen, for desktops that keep Alt+Space for their own window menu.
      if (wParam == ' ' || wParam == '-') SendMessage(System().TopLevelOf(handle), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_ICONERASEBKGND: {
      // wParam carries the device context to fill, and the result of the fill is the message's
      // result.
      RECT client = System().ClientRect(handle);
      return FillSolidRect(reinterpret_cast<HDC>(wParam), &client, System().Colors().background);
    }
    default:
      return 0;
  }
}

BOOL KeepWorking() { return System().KeepWorking() ? TRUE : FALSE; }

WNDPROC GetWindowProc(HWND handle) {
  Window* window = Find(handle);
  return window ? window->Procedure() : nullptr;
}

// The caller must keep the returned procedure and pass the messages it does not handle to it
// through CallWindowProc. Null means that nothing was changed.
WNDPROC SubclassWindow(HWND handle, WNDPROC procedure) {
  Window* window = Find(handle);
  if (!window || !procedure) return nullptr;
  WNDPROC previous = window->Procedure();
  window->SetProcedure(procedure);
  return previous;
}

BOOL IsWindow(HWND window) { return Find(window) ? TRUE : FALSE; }

BOOL IsChild(HWND parent, HWND window) { return parent != 0 && System().IsDescendant(parent, window) ? TRUE : FALSE; }

// A top-level window gives 0 even when it is owned; GetWindow with GW_OWNER gives the owner.
HWND GetParent(HWND handle) {
  Window* window = Find(handle);
  return window ? window->Parent() : 0;
}

HWND GetWindow(HWND handle, UINT relation) {
  Window* window = Find(handle);
  if (!window) return 0;
  switch (relation) {
    case GW_OWNER:
      return window->Owner();
    case GW_CHILD:
      return window->Children().empty() ? 0 : window->Children().front();
    // Siblings follow in creation order: with children 5, 7 and 9, the one after 7 is 9 and after
    // 9 comes 0. GW_CHILD and then GW_HWNDNEXT until 0 walks them all. A top-level window has no
    // parent to search, so it gives 0.
    case GW_HWNDNEXT: {
      Window* parent = Find(window->Parent());
      if (!parent) return 0;
      const auto& siblings = parent->Children();
      auto position = std::find(siblings.begin(), siblings.end(), handle);
      return position != siblings.end() && position + 1 != siblings.end() ? *(position + 1) : 0;
    }
    default:
      return 0;
  }
}

BOOL DestroyWindow(HWND window) {
  if (!Find(window)) return FALSE;
  System().Destroy(window);
  return TRUE;
}

int GetDlgCtrlID(HWND handle) {
  Window* window = Find(handle);
  return window ? window->Id() : 0;
}

HWND SetFocus(HWND window) { return System().SetFocus(window); }
HWND GetFocus() { return System().Focus(); }
HWND GetActiveWindow() { return System().Active(); }

// A handle that names no window, 0 included, leaves the capture as it is; ReleaseCapture is the
// way to give it up.
HWND SetCapture(HWND window) {
  HWND previous = System().Capture();
  if (Find(window)) System().SetCapture(window);
  return previous;
}
BOOL ReleaseCapture() {
  System().SetCapture(0);
  return TRUE;
}
HWND GetCapture() { return System().Capture(); }

// Returns whether the window was shown before, not whether the call worked. Any command but
// SW_HIDE shows the window, SW_MINIMIZE included, and SW_HIDE leaves the minimized state alone, so
// a window hidden as an icon is still one when SW_SHOW brings it back.
BOOL ShowWindow(HWND handle, int command) {
  Window* window = Find(handle);
  if (!window) return FALSE;
  // Both old values are taken before anything changes, because the message and the announcements
  // below depend on what really differs.
  BOOL wasShown = window->IsShown() ? TRUE : FALSE;
  WindowState wasState = window->State();
  bool show = command != SW_HIDE;
  if (command == SW_MINIMIZE) window->SetState(WindowState::Minimized);
  if (command == SW_SHOWNORMAL || command == SW_RESTORE) window->SetState(WindowState::Normal);
  window->SetStyle(show ? window->Style() | WS_VISIBLE : window->Style() & ~WS_VISIBLE);
  if (show != static_cast<bool>(wasShown)) SendMessage(handle, WM_SHOWWINDOW, show ? TRUE : FALSE);
  System().Invalidate(handle);
  // What the window covered shows again.
  if (!show) System().Invalidate(window->Parent());
  if (!IsWindow(handle)) return wasShown;
  if (show != static_cast<bool>(wasShown))
    System().Announce({show ? platform::Change::WindowShown : platform::Change::WindowHidden, handle});
  if (window->State() != wasState) System().Announce({platform::Change::StateChanged, handle});
  return wasShown;
}

BOOL IsWindowVisible(HWND window) { return System().IsVisible(window) ? TRUE : FALSE; }

// Returns whether the window was disabled before, so FALSE stands both for an enabled window and
// for a handle that names none.
BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = Find(handle);
  if (!window) return FALSE;
  BOOL wasDisabled = window->IsEnabled() ? FALSE : TRUE;
  window->SetStyle(enable ? window->Style() & ~WS_DISABLED : window->Style() | WS_DISABLED);
  // Equal values mean a real change: enabling (TRUE) a window that was disabled (TRUE), or
  // disabling (FALSE) one that was not (FALSE). Enabling an enabled window compares TRUE with
  // FALSE and sends nothing.
  if (static_cast<bool>(enable) == static_cast<bool>(wasDisabled)) {
    SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE);
    System().Invalidate(handle);
    System().Announce({platform::Change::StateChanged, handle});
  }
  return wasDisabled;
}

// Looks at the window's own style only: a child of a disabled window still counts as enabled here,
// though it gets no input.
BOOL IsWindowEnabled(HWND handle) {
  Window* window = Find(handle);
  return window && window->IsEnabled() ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
  Window* window = Find(handle);
  return window && window->State() == WindowState::Minimized ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, LPCSTR text) {
  return Find(window) && SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                                        : FALSE;
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Leaves an empty string in the buffer should the window's procedure answer WM_GETTEXT without
  // writing to it.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH)); }

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (!Find(window) || !rect) return FALSE;
  *rect = System().ScreenRect(window);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (!Find(window) || !rect) return FALSE;
  *rect = System().ClientRect(window);
  return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  Window* window = Find(handle);
  if (!window) return FALSE;
  RECT before = window->Frame();
  // A negative size counts as 0: x 10 with width -5 gives left 10 and right 10.
  RECT after{x, y, x + std::max(0, width), y + std::max(0, height)};
  window->SetFrame(after);
  // The new frame is already set when WM_MOVE and WM_SIZE arrive, and each is sent only if its
  // part changed. Both carry values of the frame: its top-left corner, then its full width and
  // height rather than the client area's.
  if (before.left != after.left || before.top != after.top) SendMessage(handle, WM_MOVE, 0, MakePointParam({x, y}));
  if (RectWidth(before) != RectWidth(after) || RectHeight(before) != RectHeight(after))
    SendMessage(handle, WM_SIZE, 0, MakePointParam({RectWidth(after), RectHeight(after)}));
  if (repaint) System().Invalidate(handle);
  if (before != after) System().Announce({platform::Change::WindowMoved, handle});
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!Find(window) || !point) return FALSE;
  // With a client origin of (100, 50) on the screen, client point (20, 10) becomes (120, 60);
  // ScreenToClient subtracts the same origin.
  POINT origin = System().ClientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!Find(window) || !point) return FALSE;
  POINT origin = System().ClientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

HWND WindowFromPoint(POINT screenPoint) { return System().WindowFromPoint(screenPoint); }

// The rectangle and the erase flag are ignored: the whole window is marked for painting.
BOOL InvalidateRect(HWND window, LPCRECT, BOOL) {
  if (!Find(window)) return FALSE;
  System().Invalidate(window);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (!Find(window)) return FALSE;
  if (System().IsInvalid(window) && System().IsVisible(window)) {
    // Validated before WM_PAINT is sent, so that a window which invalidates itself while painting
    // stays marked for another paint; the other order would lose that mark. A hidden window is
    // skipped and stays invalid.
    System().Validate(window);
    SendMessage(window, WM_PAINT);
  }
  return TRUE;
}

int GetSystemMetrics(int index) {
  using Metrics = platform::DeviceMetrics;
  // Every index and the value of the front end's device that it reads.
  static constexpr struct {
    int index;
    int (*read)(const Metrics&);
  } kSystemMetrics[] = {
      {SM_CXSCREEN, [](const Metrics& m) { return m.screen.cx; }},
      {SM_CYSCREEN, [](const Metrics& m) { return m.screen.cy; }},
      {SM_CXICON, [](const Metrics& m) { return m.icon.cx; }},
      {SM_CYICON, [](const Metrics& m) { return m.icon.cy; }},
      {SM_CYCAPTION, [](const Metrics& m) { return m.captionHeight; }},
      {SM_CXDLGFRAME, [](const Metrics& m) { return m.dialogFrame.cx; }},
      {SM_CYDLGFRAME, [](const Metrics& m) { return m.dialogFrame.cy; }},
      {SM_CXBORDER, [](const Metrics& m) { return m.border.cx; }},
      {SM_CYBORDER, [](const Metrics& m) { return m.border.cy; }},
      {SM_CXVSCROLL, [](const Metrics& m) { return m.verticalScrollBarWidth; }},
      {SM_CYHSCROLL, [](const Metrics& m) { return m.horizontalScrollBarHeight; }},
      {SM_CXSIZE, [](const Metrics& m) { return m.captionButton.cx; }},
      {SM_CYSIZE, [](const Metrics& m) { return m.captionButton.cy; }},
  };
  // The metrics are read at each call, so a screen change shows in the next result.
  for (const auto& metric : kSystemMetrics) {
    if (metric.index == index) return metric.read(System().Metrics());
  }
  // Kept out of the table because it comes from the session's state, not from the device. An
  // unknown index gives 0.
  if (index == SM_SHUTTINGDOWN) return System().SessionEnding() ? 1 : 0;
  return 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
  // A negative code is stopped before the cast, which would turn -1 into a huge unsigned key
  // number.
  return virtualKey < 0 ? SHORT{0} : System().Keyboard().State(static_cast<UINT>(virtualKey));
}

// Gives the state after the latest input event delivered, not the state at the time of the message
// being handled.
SHORT GetKeyState(int virtualKey) { return GetAsyncKeyState(virtualKey); }
