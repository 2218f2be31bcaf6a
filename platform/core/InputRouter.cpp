/*
 * Each event gets a Router of its own, and std::visit picks the overload for its kind. Keys,
 * characters, mouse events and frame commands become messages posted to the queue; pastes, file
 * drops, screen changes, window moves and notices are carried out before DeliverInput returns. The
 * keyboard state changes as events arrive, so it can run ahead of messages still queued. Mouse
 * events also set the cursor position, which Post then copies into the message.
 */
#include "platform/core/InputRouter.h"

#include "platform/core/Frame.h"
#include "platform/core/ModalLoop.h"
#include "platform/core/Notices.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

HWND KeyboardTarget(const WindowSystem& system) { return system.Focus() != 0 ? system.Focus() : system.Active(); }

UINT ButtonKey(MouseButton button) { return button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON; }

class Router {
 public:
  // One event number is drawn per Router, so whatever the event posts carries the same time.
  explicit Router(WindowSystem& system) : m_system(system), m_time(system.NextEventNumber()) {}

  void operator()(const KeyPress& press) {
    KeyboardState& keys = m_system.Keyboard();
    // Read before SetDown, or a first press would carry kKeyWasDown like a repeat.
    bool wasDown = keys.IsDown(press.virtualKey);
    keys.SetDown(press.virtualKey, true);
    bool alt = keys.IsDown(VK_MENU);
    // Alt makes a system key, unless Ctrl is down too: Ctrl+Alt+key is an ordinary key.
    UINT message = alt && !keys.IsDown(VK_CONTROL) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    // The low word is a repeat count of 1, and the BYTE cast confines the character to bits 16 to
    // 23: 'a' (0x61) alone gives 0x610001. kKeyAltDown is set even when Ctrl makes the message
    // WM_KEYDOWN.
    LPARAM lParam = 1 | (static_cast<LPARAM>(static_cast<BYTE>(press.character)) << 16) | (alt ? kKeyAltDown : 0) |
                    (wasDown ? kKeyWasDown : 0);
    PostToKeyboardTarget(message, press.virtualKey, lParam);
  }

  void operator()(const KeyRelease& release) {
    KeyboardState& keys = m_system.Keyboard();
    // Both tests run before the key is marked up: releasing Ctrl with Alt held still finds Ctrl
    // down and gives WM_KEYUP, and releasing Alt alone gives WM_SYSKEYUP.
    bool alt = keys.IsDown(VK_MENU) || release.virtualKey == VK_MENU;
    UINT message = alt && !keys.IsDown(VK_CONTROL) ? WM_SYSKEYUP : WM_KEYUP;
    keys.SetDown(release.virtualKey, false);
    PostToKeyboardTarget(message, release.virtualKey, 1 | (alt ? kKeyAltDown : 0) | kKeyWasDown);
  }

  void operator()(const CharacterInput& input) {
    PostToKeyboardTarget(WM_CHAR, static_cast<BYTE>(input.character), 1);
  }

  // Sent rather than posted: the text lives no longer than the event. Nothing waits in the queue
  // before it, since the next event is taken only once the queue is empty.
  void operator()(const TextPaste& paste) {
    // An open menu has the keyboard, and takes no text.
    if (ModalLoop::InnermostFilterCode() == MSGF_MENU) return;
    HWND target = KeyboardTarget(m_system);
    if (target != 0 && m_system.TakesInput(target))
      SendMessage(target, WM_PASTE, 0, reinterpret_cast<LPARAM>(paste.text.c_str()));
  }

  void operator()(const MousePress& press) {
    // Recorded before MouseFlags is read, so the flags of a press are taken with its button down
    // and those of a release with it up.
    m_system.Keyboard().SetDown(ButtonKey(press.button), true);
    UINT message = press.button == MouseButton::Right         ? WM_RBUTTONDOWN
                   : press.count == ClickCount::Double ? WM_LBUTTONDBLCLK
                                                        : WM_LBUTTONDOWN;
    PostToMouseTarget(message, press.point, m_system.Keyboard().MouseFlags());
  }

  void operator()(const MouseRelease& release) {
    m_system.Keyboard().SetDown(ButtonKey(release.button), false);
    UINT message = release.button == MouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP;
    PostToMouseTarget(message, release.point, m_system.Keyboard().MouseFlags());
  }

  void operator()(const MouseMove& move) { PostToMouseTarget(WM_MOUSEMOVE, move.point, m_system.Keyboard().MouseFlags()); }

  void operator()(const MouseWheel& wheel) {
    // The casts keep a negative count in the high word as two's complement: -1 becomes 0xFFFF.
    WPARAM wParam = MAKELONG(m_system.Keyboard().MouseFlags(), static_cast<WORD>(static_cast<SHORT>(wheel.notches)));
    PostToMouseTarget(WM_MOUSEWHEEL, wheel.point, wParam);
  }

  void operator()(const FrameCommand& command) {
    if (command.unattended) m_system.NoteSessionEnding();
    Post(m_system.Active(), WM_SYSCOMMAND, command.command, 0);
  }

  void operator()(const FileDrop& drop) {
    m_system.SetCursorPosition(drop.point);
    bool delivered = m_system.DeliverFileDrop(drop.paths, drop.point);
    if (drop.delivered) drop.delivered(delivered);
  }

  void operator()(const ScreenChange& change) { m_system.ChangeScreen(change.metrics, change.measurer); }

  void operator()(const WindowMove& move) {
    Window* window = m_system.Find(move.window);
    // Only a top-level window is moved; its present size is passed back, so the position alone
    // changes.
    if (!window || window->Parent() != 0) return;
    RECT frame = window->Frame();
    MoveWindow(move.window, move.topLeft.x, move.topLeft.y, RectWidth(frame), RectHeight(frame), TRUE);
  }

  void operator()(const FrontEndNotice& notice) {
    ShowNotice(m_system.Active(), notice.text);
  }

  // std::visit needs an overload for each alternative; a wakeup makes no message.
  void operator()(const Wakeup&) {}

 private:
  void PostToKeyboardTarget(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND target = KeyboardTarget(m_system);
    if (target != 0 && m_system.TakesInput(target)) Post(target, message, wParam, lParam);
  }

  void PostToMouseTarget(UINT message, POINT screenPoint, WPARAM wParam) {
    // Set even when the event is then dropped, and before Post reads it.
    m_system.SetCursorPosition(screenPoint);
    // A capturing window gets the event with no hit test and no TakesInput check, and its client
    // coordinates may be negative when the point lies outside it.
    HWND target = m_system.Capture();
    if (target == 0) {
      target = m_system.WindowFromPoint(screenPoint);
      if (target == 0 || !m_system.TakesInput(target)) return;
      if (WPARAM hit = HitTestFrame(target, screenPoint); hit != HTNOWHERE && hit != HTCLIENT) {
        // On the frame only a press of the left button does something: what the part there does.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
          Post(target, WM_NCLBUTTONDOWN, hit, MakePointParam(screenPoint));
        return;
      }
    }
    POINT origin = m_system.ClientOrigin(target);
    POINT client{screenPoint.x - origin.x, screenPoint.y - origin.y};
    Post(target, message, wParam, MakePointParam(client));
  }

  void Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    m_system.Post({target, message, wParam, lParam, m_time, m_system.CursorPosition()});
  }

  WindowSystem& m_system;
  DWORD m_time;
};

}  // namespace

void DeliverInput(WindowSystem& system, const InputEvent& event) { std::visit(Router(system), event); }

}  // namespace platform
