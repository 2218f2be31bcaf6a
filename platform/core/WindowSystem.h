#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Changes.h"
#include "platform/base/DeviceMetrics.h"
#include "platform/base/HandleSet.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyboardState.h"
#include "platform/core/Window.h"
#include "platform/input/WorkInput.h"

namespace platform {

// The colours of every dialog and message box, set by the application.
struct DialogColors {
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
};

// The one window system of the program: every window, the message queue, the focus, the keys
// and the device that the front end describes. It is headless and deterministic: the same input
// gives the same messages in the same order.
class WindowSystem {
 public:
  static WindowSystem& the() {
    static WindowSystem system;
    return system;
  }

  // Forgets every window, message and key and starts afresh on the front end's device. The
  // measurer must outlive its use; nullptr measures in cells.
  void Reset(const DeviceMetrics& metrics = {}, const TextMeasurer* measurer = nullptr);
  const DeviceMetrics& Metrics() const { return m_metrics; }
  // The device changed while the windows live on (see ScreenChange); a null measurer keeps the
  // current one.
  void ChangeScreen(const DeviceMetrics& metrics, const TextMeasurer* measurer);
  // Called after each change of the screen, once the windows are in their new places.
  void AddScreenObserver(std::function<void()> observer) { m_screenObservers.push_back(std::move(observer)); }
  const TextMeasurer& Measurer() const { return *m_measurer; }
  // Drops of files reach the window that takes them through the drop targets, which install
  // their delivery when a window first takes dropped files; until then no window takes a drop.
  using DropDelivery = bool (*)(const std::vector<std::string>& paths, POINT screenPoint);
  void SetDropDelivery(DropDelivery delivery) { m_dropDelivery = delivery; }
  // FALSE when no window there takes the drop.
  bool DeliverFileDrop(const std::vector<std::string>& paths, POINT screenPoint) const {
    return m_dropDelivery && m_dropDelivery(paths, screenPoint);
  }
  // The front end asked the program to end with nobody there to answer (a signal, a lost
  // display): GetSystemMetrics(SM_SHUTTINGDOWN) says so from then on, until Reset.
  void NoteSessionEnding() { m_sessionEnding = true; }
  bool SessionEnding() const { return m_sessionEnding; }
  // A new source opens the input again after an earlier one ended. See InputSource.h for when
  // the source is asked for input and what it may do meanwhile.
  void SetInputSource(InputSource* source) {
    m_inputSource = source;
    m_inputClosed = false;
  }

  // Long work without input: while the program works without asking for input (a dropped file of
  // a million lines is calculated inside the handling of one drop, and no input may be handled
  // until it is done), the hook is called between two messages once `interval` has passed since
  // the input was last asked for or the hook last called, with every visible window painted
  // first, so that the front end can show the screen from the view. The input still waits: the
  // hook may read the view, draw and look at its device, but it must not send or post messages
  // nor feed input. It stays set across Reset; nullptr removes it.
  void SetWorkingHook(std::function<void()> hook, std::chrono::milliseconds interval);
  // Long work that the user may stop, asked between two steps of the work, as often as the work
  // likes (a dropped file asks between two lines and before each read of the file, so also while
  // it skips the rest of a line too long to calculate).
  // Every few milliseconds it takes the input that is ready (InputSource::ReadyEvent), held for
  // the next modal loop as WorkInput holds it, and shows the screen as the working hook does.
  // False once the user asked to stop: from then on until a modal loop next takes input. False
  // at once while the input source says the program is to end (InputSource::EndRequested).
  bool KeepWorking();
  // Work whose halfway state must not be seen (a list filled before its window's first frame):
  // while one lives, long work shows nothing, neither the working hook nor its paints, and the
  // interval starts afresh when the last one ends.
  class UnshownWork {
   public:
    UnshownWork() { ++the().m_unshownWork; }
    ~UnshownWork() {
      if (--the().m_unshownWork == 0) the().m_lastShown = std::chrono::steady_clock::now();
    }
    UnshownWork(const UnshownWork&) = delete;
    UnshownWork& operator=(const UnshownWork&) = delete;
  };
  // Work that gathers what it has done before it hands it to the windows (the lines of a drop,
  // calculated a few hundred at a time): while one lives, long work hands over what was gathered
  // before it shows the screen, so that the screen shows all the work so far, as often as it would
  // without the gathering. The hand-over may send messages; it is not called again from inside.
  class HeldWork {
   public:
    explicit HeldWork(std::function<void()> handOver) : m_previous(std::move(the().m_heldWork)) {
      the().m_heldWork = std::move(handOver);
    }
    ~HeldWork() { the().m_heldWork = std::move(m_previous); }
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

   private:
    std::function<void()> m_previous;
  };

  // The window tree.
  HWND Create(WindowCreation creation);
  void Destroy(HWND window);
  Window* Find(HWND window) const {
    const FoundWindow& found = m_found[window % m_found.size()];
    return found.handle == window && window != 0 ? found.window : FindInAll(window);
  }
  // Bottom first: the last one is on top.
  const std::vector<HWND>& TopLevelWindows() const { return m_topLevel; }
  bool IsDescendant(HWND ancestor, HWND window) const;
  HWND TopLevelOf(HWND window) const;
  // Shown, with every ancestor shown.
  bool IsVisible(HWND window) const;
  // Enabled, with every ancestor enabled: only such a window takes input.
  bool TakesInput(HWND window) const;
  // Called for each window that goes, after its WM_NCDESTROY.
  void AddDestroyObserver(std::function<void(HWND)> observer) { m_destroyObservers.push_back(std::move(observer)); }

  // Geometry, in device units.
  // The thickness of the frame and caption on each side of a window with this style.
  RECT NonClientInsets(DWORD style, bool topLevel) const;
  RECT ClientRect(HWND window) const;  // from (0, 0)
  POINT ClientOrigin(HWND window) const;  // on the screen
  RECT ScreenRect(HWND window) const;
  // The deepest shown window under a screen point, or 0.
  HWND WindowFromPoint(POINT screenPoint) const;

  // Messages.
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // FALSE when the window is gone or the queue is full.
  bool Post(const MSG& message);
  // Next to be retrieved, before anything already queued.
  void PostNext(const MSG& message);
  // The next message for a modal loop: a queued message, else a paint, else whatever the next
  // input event makes. Nothing once the input has ended and the queue is empty, or when
  // `keepWaiting` says no before the next input event is taken.
  std::optional<MSG> NextMessage(const std::function<bool()>& keepWaiting = {});
  bool Translate(const MSG& message);
  LRESULT Dispatch(const MSG& message);

  // Focus, activation and the mouse capture.
  HWND Focus() const { return m_focus; }
  HWND SetFocus(HWND window);
  HWND Active() const { return m_active; }
  void SetActive(HWND window);
  HWND Capture() const { return m_capture; }
  void SetCapture(HWND window) { m_capture = window; }
  // The window that the keyboard is moving (MoveByKeyboard), or 0.
  HWND Moving() const { return m_moving; }
  void SetMoving(HWND window);

  KeyboardState& Keyboard() { return m_keyboard; }
  POINT CursorPosition() const { return m_cursor; }
  void SetCursorPosition(POINT point) { m_cursor = point; }
  // Counts input events; the time of the messages they make.
  DWORD NextEventNumber() { return ++m_eventNumber; }

  // Painting: an invalid shown window gets WM_PAINT once the queue is empty.
  void Invalidate(HWND window);
  void Validate(HWND window) { m_invalid.erase(window); }
  bool IsInvalid(HWND window) const { return m_invalid.contains(window); }

  DialogColors& Colors() { return m_colors; }

  // Changes. The count grows with every change of what any window shows (each invalidation,
  // each announcement, each picture painted): a front end that remembers it knows whether there
  // is anything new to draw. Listeners stay registered across Reset.
  std::uint64_t ChangeCount() const { return m_changeCount; }
  void NoteChange() { ++m_changeCount; }
  void Announce(const ChangeEvent& event);
  // Returns the listener's number, for RemoveChangeListener.
  int AddChangeListener(ChangeListener listener);
  void RemoveChangeListener(int number);

 private:
  WindowSystem();
  void Forget(HWND window);
  Window* FindInAll(HWND window) const;
  std::optional<MSG> NextPaint();
  void NoteWork();
  void ShowWork();
  void LookAtInput();

  DeviceMetrics m_metrics;
  const TextMeasurer* m_measurer;
  InputSource* m_inputSource = nullptr;
  DropDelivery m_dropDelivery = nullptr;
  bool m_inputClosed = false;
  bool m_sessionEnding = false;
  std::function<void()> m_workingHook;
  std::chrono::milliseconds m_workingInterval{0};
  std::chrono::steady_clock::time_point m_lastShown;
  unsigned m_messagesSinceClock = 0;
  bool m_showingWork = false;
  int m_unshownWork = 0;
  std::function<void()> m_heldWork;
  WorkInput m_workInput;
  std::chrono::steady_clock::time_point m_lastLooked;
  unsigned m_stepsSinceClock = 0;
  bool m_workStopped = false;

  std::unordered_map<HWND, std::unique_ptr<Window>> m_windows;
  // The windows found last, by the low bits of their handles. Nearly every message looks up the
  // same few windows several times, and a lookup in the map would cost more than the message.
  struct FoundWindow {
    HWND handle = 0;
    Window* window = nullptr;
  };
  mutable std::array<FoundWindow, 64> m_found{};
  // Destroyed while a message of theirs is still being handled.
  std::unordered_map<HWND, std::unique_ptr<Window>> m_departed;
  std::vector<HWND> m_topLevel;
  std::vector<std::function<void(HWND)>> m_destroyObservers;
  std::vector<std::function<void()>> m_screenObservers;

  std::deque<MSG> m_queue;
  HandleSet m_invalid;
  int m_sendDepth = 0;

  HWND m_focus = 0;
  HWND m_active = 0;
  HWND m_capture = 0;
  HWND m_moving = 0;
  KeyboardState m_keyboard;
  POINT m_cursor;
  DWORD m_eventNumber = 0;
  DialogColors m_colors;
  std::uint64_t m_changeCount = 0;
  // Removed listeners leave an empty place, so that a listener may remove one while it is told.
  std::vector<ChangeListener> m_changeListeners;
};

}  // namespace platform
