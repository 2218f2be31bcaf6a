/*
 * Keeps a tree of windows, passes messages to their procedures and turns input into messages for a
 * modal loop. NextMessage empties the queue first, then hands out paints, then takes one input
 * event, whose delivery may queue more; Dispatch leads to Send, which calls the window's
 * procedure. A procedure may destroy windows, its own included, so code that has sent a message
 * looks handles up again and walks copies of the lists. Long work runs inside a Send without
 * returning to the loop, so NoteWork and KeepWorking watch the clock and paint from within it.
 */
#include "platform/core/WindowSystem.h"

#include <algorithm>

#include "platform/core/InputRouter.h"
#include "platform/base/ScreenPlacement.h"
#include "platform/base/Styles.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"

namespace platform {
namespace {

// Handles are never reused, not even after Reset: a stale handle names no window.
HWND g_lastHandle = 0;

// A chain of messages that sends itself deeper than this ends instead of overflowing the stack.
constexpr int kMaxSendDepth = 256;
// A full queue refuses new messages; only a program that posts without end fills it.
constexpr std::size_t kMaxQueuedMessages = 65536;
// Long work looks at the clock only this often, so that a message costs next to nothing more.
constexpr unsigned kMessagesPerClockReading = 64;
// Work that may be stopped looks at the clock every few of its steps, and at the input this often:
// a stop or a close takes effect well within a tenth of a second.
constexpr unsigned kStepsPerClockReading = 16;
constexpr std::chrono::milliseconds kInputLookInterval{10};
// A look hands over at most this much of the input, so that a long paste does not hold the work up.
constexpr int kMostEventsPerLook = 64;

// Used wherever no measurer is given, so m_measurer is never null and Measurer() can return a
// reference.
const CellTextMeasurer g_cellMeasurer;

}  // namespace

WindowSystem::WindowSystem() : m_measurer(&g_cellMeasurer) {}

// With a dialog frame of 2 by 1 and a caption 1 high, a top-level window with the whole WS_CAPTION
// gets left 2, top 2, right 2 and bottom 1. A style with none of the tested bits gets no insets.
RECT WindowSystem::NonClientInsets(DWORD style, bool topLevel) const {
  RECT insets;
  if (topLevel) {
    if (style & (WS_CAPTION | DS_MODALFRAME))
      insets = {m_metrics.dialogFrame.cx, m_metrics.dialogFrame.cy, m_metrics.dialogFrame.cx, m_metrics.dialogFrame.cy};
    // In Win32, WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Either one alone brings the
    // frame above, but the caption needs both, hence the comparison.
    if ((style & WS_CAPTION) == WS_CAPTION) insets.top += m_metrics.captionHeight;
  } else if ((style & WS_BORDER) == WS_BORDER) {
    insets = {m_metrics.border.cx, m_metrics.border.cy, m_metrics.border.cx, m_metrics.border.cy};
  }
  return insets;
}

// The working hook, the observers and the listeners survive, but the input source does not: it
// must be set again before a modal loop can take new input.
void WindowSystem::Reset(const DeviceMetrics& metrics, const TextMeasurer* measurer) {
  m_inputSource = nullptr;
  std::vector<HWND> topLevel = m_topLevel;
  // Walks a copy, topmost first, because Destroy takes handles out of m_topLevel. A window that
  // already went with its owner is no longer found, and Destroy returns at once.
  for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) Destroy(*it);
  // Emptied only after the windows are gone, because their WM_DESTROY handlers may still post
  // messages or change this state.
  m_queue.clear();
  m_invalid.clear();
  m_focus = m_active = m_capture = m_moving = 0;
  m_keyboard.Clear();
  m_cursor = {};
  m_colors = {};
  m_metrics = metrics;
  m_measurer = measurer ? measurer : &g_cellMeasurer;
  m_inputClosed = false;
  m_sessionEnding = false;
  m_workInput = {};
  m_workStopped = false;
}

void WindowSystem::ChangeScreen(const DeviceMetrics& metrics, const TextMeasurer* measurer) {
  m_metrics = metrics;
  if (measurer) m_measurer = measurer;
  // A copy, with a fresh lookup for each handle, since a WM_DISPLAYCHANGE handler may destroy or
  // reorder windows.
  for (HWND handle : std::vector<HWND>(m_topLevel)) {
    Window* window = Find(handle);
    if (!window) continue;
    RECT onScreen = ScreenRect(handle);
    POINT kept = KeptOnScreen(onScreen, metrics.screen);
    if (kept != POINT{onScreen.left, onScreen.top}) {
      // The size is read from the frame, because ScreenRect gives a minimized window the size of
      // its icon.
      RECT frame = window->Frame();
      MoveWindow(handle, kept.x, kept.y, RectWidth(frame), RectHeight(frame), TRUE);
    }
    Invalidate(handle);
    // The width travels in the low word and the height in the high word: 80 by 25 gives 25 * 65536
    // + 80 = 1638480.
    Send(handle, WM_DISPLAYCHANGE, 0,
         static_cast<LPARAM>(MAKELONG(static_cast<WORD>(metrics.screen.cx), static_cast<WORD>(metrics.screen.cy))));
  }
  for (const auto& observer : m_screenObservers) observer();
  Announce({Change::ScreenChanged, 0});
}

// Returns 0 without a behavior or when a parent is named that does not exist. No message is sent
// to the new window; listeners hear of it through the announcement.
HWND WindowSystem::Create(WindowCreation creation) {
  if (!creation.behavior) return 0;
  if (creation.parent != 0 && !Find(creation.parent)) return 0;
  HWND handle = ++g_lastHandle;
  // Read now, because the next line moves `creation` away.
  HWND parent = creation.parent;
  m_windows.emplace(handle, std::make_unique<Window>(handle, std::move(creation)));
  if (parent != 0)
    Find(parent)->AddChild(handle);
  else
    m_topLevel.push_back(handle);
  Invalidate(handle);
  Announce({Change::WindowCreated, handle});
  return handle;
}

// Owned windows go first, then focus, capture and activation are given up, and only then does the
// window hear WM_DESTROY. Its children go between WM_DESTROY and WM_NCDESTROY, so a handler of the
// first still finds them and a handler of the second does not.
void WindowSystem::Destroy(HWND handle) {
  Window* window = Find(handle);
  if (!window || window->IsDestroying()) return;
  // Set before any message goes out: a handler that destroys the same window again returns at the
  // check above, and Post and SetFocus refuse the window from here on.
  window->MarkDestroying();
  for (HWND other : std::vector<HWND>(m_topLevel)) {
    if (Window* owned = Find(other); owned && owned->Owner() == handle) Destroy(other);
  }
  // The focus is dropped without a WM_KILLFOCUS; only the announcement tells of it.
  if (m_focus != 0 && (m_focus == handle || IsDescendant(handle, m_focus))) {
    m_focus = 0;
    Announce({Change::FocusMoved, 0});
  }
  if (m_capture != 0 && (m_capture == handle || IsDescendant(handle, m_capture))) m_capture = 0;
  if (m_active == handle) {
    m_active = 0;
    Announce({Change::WindowActivated, 0});
  }
  Send(handle, WM_DESTROY, 0, 0);
  // The lookup cannot fail here: only Forget removes the entry, and a nested Destroy of this
  // handle never gets that far.
  for (HWND child : std::vector<HWND>(Find(handle)->Children())) Destroy(child);
  Send(handle, WM_NCDESTROY, 0, 0);
  Forget(handle);
  for (const auto& observer : m_destroyObservers) observer(handle);
  Announce({Change::WindowDestroyed, handle});
}

void WindowSystem::Forget(HWND handle) {
  auto entry = m_windows.find(handle);
  Window& window = *entry->second;
  if (window.Parent() != 0) {
    if (Window* parent = Find(window.Parent())) parent->RemoveChild(handle);
  } else {
    std::erase(m_topLevel, handle);
  }
  // Messages still queued for the window go with it, so that none is handed to a loop for a handle
  // that names nothing.
  std::erase_if(m_queue, [handle](const MSG& message) { return message.hwnd == handle; });
  m_invalid.erase(handle);
  // Find trusts this slot without asking the map, so a pointer left here would dangle. Handles 6
  // and 70 share slot 6 (70 % 64), so the slot is cleared only if it holds this handle.
  if (FoundWindow& found = m_found[handle % m_found.size()]; found.handle == handle) found = {};
  // A Send further up the stack still refers to the window. It stays alive in m_departed, where
  // Find does not see it, until that Send releases it.
  if (window.IsInUse()) m_departed.emplace(handle, std::move(entry->second));
  m_windows.erase(entry);
}

// The cached pointer stays good when the map grows, because the map holds the windows by
// unique_ptr and only the pointers move. A failed lookup is not cached.
Window* WindowSystem::FindInAll(HWND handle) const {
  auto entry = m_windows.find(handle);
  if (entry == m_windows.end()) return nullptr;
  m_found[handle % m_found.size()] = {handle, entry->second.get()};
  return entry->second.get();
}

// Follows parents, not owners, and a window is not its own descendant.
bool WindowSystem::IsDescendant(HWND ancestor, HWND handle) const {
  for (Window* window = Find(handle); window && window->Parent() != 0; window = Find(window->Parent())) {
    if (window->Parent() == ancestor) return true;
  }
  return false;
}

HWND WindowSystem::TopLevelOf(HWND handle) const {
  Window* window = Find(handle);
  while (window && window->Parent() != 0) window = Find(window->Parent());
  return window ? window->Handle() : 0;
}

bool WindowSystem::IsVisible(HWND handle) const {
  Window* window = Find(handle);
  if (!window || !window->IsShown()) return false;
  // Only an ancestor's minimizing hides the window; a minimized window is itself still visible, as
  // its icon. The loop ends above the top level because Find(0) is null.
  for (Window* ancestor = Find(window->Parent()); ancestor; ancestor = Find(ancestor->Parent())) {
    if (!ancestor->IsShown() || ancestor->State() == WindowState::Minimized) return false;
  }
  return true;
}

bool WindowSystem::TakesInput(HWND handle) const {
  Window* window = Find(handle);
  if (!window) return false;
  for (; window; window = Find(window->Parent())) {
    if (!window->IsEnabled()) return false;
  }
  return true;
}

RECT WindowSystem::ClientRect(HWND handle) const {
  Window* window = Find(handle);
  if (!window) return {};
  if (window->State() == WindowState::Minimized) return {0, 0, m_metrics.icon.cx, m_metrics.icon.cy};
  RECT insets = NonClientInsets(window->Style(), window->Parent() == 0);
  RECT frame = window->Frame();
  // A frame thinner than its insets gives an empty area, not a negative one: width 3 with 2 on
  // each side is -1, so 0.
  return {0, 0, std::max(0, RectWidth(frame) - insets.left - insets.right),
          std::max(0, RectHeight(frame) - insets.top - insets.bottom)};
}

RECT WindowSystem::ScreenRect(HWND handle) const {
  Window* window = Find(handle);
  if (!window) return {};
  RECT frame = window->Frame();
  if (window->State() == WindowState::Minimized)
    return {frame.left, frame.top, frame.left + m_metrics.icon.cx, frame.top + m_metrics.icon.cy};
  if (window->Parent() == 0) return frame;
  // A child's frame is relative to its parent's client area, and ClientOrigin calls back here for
  // the parent, up to the top level. With the parent at (10, 5) and insets of 1 left and 2 top, a
  // child at (3, 4) lands at (14, 11).
  POINT origin = ClientOrigin(window->Parent());
  return OffsetRect(frame, origin.x, origin.y);
}

POINT WindowSystem::ClientOrigin(HWND handle) const {
  Window* window = Find(handle);
  if (!window) return {};
  RECT screen = ScreenRect(handle);
  if (window->State() == WindowState::Minimized) return {screen.left, screen.top};
  RECT insets = NonClientInsets(window->Style(), window->Parent() == 0);
  return {screen.left + insets.left, screen.top + insets.top};
}

// The topmost shown window that contains the point claims it, even if none of its children does.
// Among overlapping children the first in the list wins. Disabled windows are found too.
HWND WindowSystem::WindowFromPoint(POINT point) const {
  for (auto it = m_topLevel.rbegin(); it != m_topLevel.rend(); ++it) {
    Window* window = Find(*it);
    if (!window->IsShown() || !PtInRect(ScreenRect(*it), point)) continue;
    HWND found = *it;
    bool descended = window->State() == WindowState::Normal;
    while (descended) {
      descended = false;
      for (HWND child : Find(found)->Children()) {
        if (Find(child)->IsShown() && PtInRect(ScreenRect(child), point)) {
          found = child;
          descended = true;
          break;
        }
      }
    }
    return found;
  }
  return 0;
}

LRESULT WindowSystem::Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(handle);
  if (!window || m_sendDepth >= kMaxSendDepth) return 0;
  struct InUse {
    WindowSystem& system;
    Window& window;
    InUse(WindowSystem& s, Window& w) : system(s), window(w) {
      ++system.m_sendDepth;
      window.Retain();
    }
    // Runs also when the procedure throws, so depth and use count stay balanced. The erase matters
    // only for a window destroyed meanwhile; since handles are not reused, it cannot hit another
    // one.
    ~InUse() {
      --system.m_sendDepth;
      if (window.Release() && !system.m_departed.empty()) system.m_departed.erase(window.Handle());
    }
  } inUse(*this, *window);
  LRESULT result = window->Procedure()(handle, message, wParam, lParam);
  if (m_workingHook) NoteWork();
  return result;
}

void WindowSystem::SetWorkingHook(std::function<void()> hook, std::chrono::milliseconds interval) {
  m_workingHook = std::move(hook);
  m_workingInterval = interval;
  m_lastShown = std::chrono::steady_clock::now();
  m_messagesSinceClock = 0;
}

void WindowSystem::NoteWork() {
  // The first 63 calls only count and the 64th reads the clock. Nothing is counted while work is
  // being shown or must stay unseen.
  if (m_showingWork || m_unshownWork > 0 || ++m_messagesSinceClock < kMessagesPerClockReading) return;
  m_messagesSinceClock = 0;
  if (std::chrono::steady_clock::now() - m_lastShown >= m_workingInterval) ShowWork();
}

void WindowSystem::ShowWork() {
  // Keeps the messages sent below from starting another showing through NoteWork or KeepWorking.
  m_showingWork = true;
  if (m_heldWork) {
    // A copy: the hand-over may end the work that set it.
    std::function<void()> handOver = m_heldWork;
    handOver();
  }
  std::vector<HWND> invalid(m_invalid.begin(), m_invalid.end());
  for (HWND handle : invalid) {
    Window* window = Find(handle);
    // Checked anew for each handle, since an earlier paint may have destroyed, hidden or already
    // validated this window.
    if (!window || window->IsDestroying() || !IsInvalid(handle) || !IsVisible(handle)) continue;
    // Before the paint, so that an invalidation made while painting is kept for the next one.
    Validate(handle);
    Send(handle, WM_PAINT, 0, 0);
  }
  // A copy: the hook may set another.
  std::function<void()> hook = m_workingHook;
  if (hook) hook();
  // Read after the hook, so that the time spent drawing does not count towards the next interval.
  m_lastShown = std::chrono::steady_clock::now();
  m_showingWork = false;
}

bool WindowSystem::KeepWorking() {
  if (m_workStopped) return false;
  // Asked at every step, ahead of the counter, so that a request to end does not wait for the next
  // clock reading.
  if (m_inputSource && !m_inputClosed && m_inputSource->EndRequested()) {
    m_workStopped = true;
    return false;
  }
  if (++m_stepsSinceClock < kStepsPerClockReading) return true;
  m_stepsSinceClock = 0;
  auto now = std::chrono::steady_clock::now();
  if (now - m_lastLooked >= kInputLookInterval) LookAtInput();
  // Needed beside NoteWork, because the steps of such work may send no messages at all.
  if (m_workingHook && !m_showingWork && m_unshownWork == 0 && now - m_lastShown >= m_workingInterval) ShowWork();
  return !m_workStopped;
}

void WindowSystem::LookAtInput() {
  m_lastLooked = std::chrono::steady_clock::now();
  if (!m_inputSource || m_inputClosed) return;
  for (int taken = 0; taken < kMostEventsPerLook && !m_workStopped; ++taken) {
    std::optional<InputEvent> event = m_inputSource->ReadyEvent();
    if (!event) return;
    // Held events are not lost: NextMessage takes them from m_workInput before it asks the source.
    if (m_workInput.Hold(*event, m_keyboard.IsDown(VK_MENU))) m_workStopped = true;
  }
}

bool WindowSystem::Post(const MSG& message) {
  Window* window = Find(message.hwnd);
  if (!window || window->IsDestroying() || m_queue.size() >= kMaxQueuedMessages) return false;
  m_queue.push_back(message);
  return true;
}

// Not subject to the queue limit, so a translated character is not dropped when the queue is full.
void WindowSystem::PostNext(const MSG& message) {
  if (Find(message.hwnd)) m_queue.push_front(message);
}

std::optional<MSG> WindowSystem::NextPaint() {
  for (HWND handle : m_invalid) {
    // A hidden window stays in the set and gets its paint once it is shown.
    if (!IsVisible(handle)) continue;
    // Handed out once per invalidation, so a paint that a filter swallows does not come back.
    m_invalid.erase(handle);
    return MSG{handle, WM_PAINT, 0, 0, m_eventNumber, m_cursor};
  }
  return std::nullopt;
}

std::optional<MSG> WindowSystem::NextMessage(const std::function<bool()>& keepWaiting) {
  for (;;) {
    if (!m_queue.empty()) {
      MSG message = m_queue.front();
      m_queue.pop_front();
      if (m_workingHook) NoteWork();
      return message;
    }
    if (m_inputClosed) return std::nullopt;
    if (auto paint = NextPaint()) return paint;
    // An input event (a script's step) may have ended the loop without leaving a message.
    if (keepWaiting && !keepWaiting()) return std::nullopt;
    // The stop applied to the work that has now returned to a modal loop; later work starts
    // unstopped.
    m_workStopped = false;
    std::optional<InputEvent> event = m_workInput.Next();
    if (!event) event = m_inputSource ? m_inputSource->NextEvent() : std::nullopt;
    // Time spent waiting for the user is not work, so both intervals start once the event is here.
    m_lastShown = m_lastLooked = std::chrono::steady_clock::now();
    if (!event) {
      // Stays closed until SetInputSource or Reset; later calls only empty the queue and hand out
      // no more paints.
      m_inputClosed = true;
      return std::nullopt;
    }
    DeliverInput(*this, *event);
  }
}

bool WindowSystem::Translate(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  char character = KeyCharacter(message.lParam);
  if (character == 0) return false;
  UINT charMessage = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // Put in front, so the character is handled before keys already queued. The cast to BYTE keeps
  // it positive: where char is signed, 0xE9 would otherwise be widened from -23 instead of 233.
  PostNext({message.hwnd, charMessage, static_cast<BYTE>(character), message.lParam, message.time, message.pt});
  return true;
}

LRESULT WindowSystem::Dispatch(const MSG& message) {
  return Send(message.hwnd, message.message, message.wParam, message.lParam);
}

// A result of 0 means either a refusal or that no window had the focus. Passing 0 takes the focus
// away but leaves the active window as it is.
HWND WindowSystem::SetFocus(HWND handle) {
  if (handle != 0) {
    Window* window = Find(handle);
    if (!window || window->IsDestroying() || !TakesInput(handle)) return 0;
  }
  HWND previous = m_focus;
  if (previous == handle) return previous;
  // Changed before any message is sent, so that handlers already see the new focus and a nested
  // SetFocus can be noticed below.
  m_focus = handle;
  if (handle != 0) SetActive(TopLevelOf(handle));
  if (previous != 0) Send(previous, WM_KILLFOCUS, handle, 0);
  // A window that lost the focus may have given it elsewhere; that choice stands.
  if (handle != 0 && m_focus == handle) Send(handle, WM_SETFOCUS, previous, 0);
  if (m_focus == handle) Announce({Change::FocusMoved, handle});
  return previous;
}

void WindowSystem::SetActive(HWND handle) {
  HWND previous = m_active;
  m_active = handle;
  if (handle != 0 && Find(handle) && Find(handle)->Parent() == 0) {
    // The last place is the top, so activating 1 in {1, 2, 3} gives {2, 3, 1}. This comes before
    // the comparison below, so a window that is already active is raised as well.
    std::erase(m_topLevel, handle);
    m_topLevel.push_back(handle);
  }
  if (previous == handle) return;
  // The caption shows which window is active.
  Invalidate(previous);
  Invalidate(handle);
  Announce({Change::WindowActivated, handle});
}

void WindowSystem::SetMoving(HWND handle) {
  HWND previous = m_moving;
  if (previous == handle) return;
  m_moving = handle;
  for (HWND window : {previous, handle}) {
    if (!Find(window)) continue;
    Invalidate(window);
    Announce({Change::StateChanged, window});
  }
}

void WindowSystem::Invalidate(HWND handle) {
  Window* window = Find(handle);
  if (!window) return;
  NoteChange();
  m_invalid.insert(handle);
  for (HWND child : window->Children()) Invalidate(child);
}

void WindowSystem::Announce(const ChangeEvent& event) {
  NoteChange();
  for (std::size_t index = 0; index < m_changeListeners.size(); ++index) {
    if (m_changeListeners[index]) {
      // A copy reached by index: a listener may remove itself, which empties its place, or add
      // another, which may move the vector. One added now hears this event too.
      ChangeListener listener = m_changeListeners[index];
      listener(event);
    }
  }
}

int WindowSystem::AddChangeListener(ChangeListener listener) {
  m_changeListeners.push_back(std::move(listener));
  // The number is the place in the vector. Places are never erased or refilled, so it keeps naming
  // the same listener.
  return static_cast<int>(m_changeListeners.size()) - 1;
}

void WindowSystem::RemoveChangeListener(int number) {
  if (number >= 0 && number < static_cast<int>(m_changeListeners.size())) m_changeListeners[static_cast<std::size_t>(number)] = nullptr;
}

}  // namespace platform
