/*
 * Queues scripted steps and hands their events out one at a time. The builder calls append to
 * m_steps. NextEvent takes steps off the front, runs or expands each one when it is reached, and
 * passes its events through m_pending. ReadyEvent serves a program that looks for input while it
 * works: it opens a step only if it was added by DuringWork, and passes its events through
 * m_ready. NextEvent empties m_ready first, so events keep the script's order whichever call
 * fetches them.
 */
#include "platform/testing/ScriptedInput.h"

#include "platform/controls/ControlMessages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

UINT KeyForCharacter(char character) {
  // A letter's key code is its capital's, so 'a' and 'A' both give 'A'; the case survives only in
  // the character that Type sends along.
  if (character >= 'a' && character <= 'z') return static_cast<UINT>(character - 'a' + 'A');
  if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
    return static_cast<UINT>(character);
  switch (character) {
    case ' ':
      return VK_SPACE;
    case '\n':
      return VK_RETURN;
    case '\t':
      return VK_TAB;
    case '\b':
      return VK_BACK;
    default:
      // Other characters share one key code, and only the character in the KeyPress tells them
      // apart.
      return VK_PUNCTUATION;
  }
}

// Looks through all direct children before going down into any of them, so a control of the parent
// itself wins over a nested one with the same id. Gives 0 for a parent that does not exist.
HWND FindControl(HWND parent, int id) {
  Window* window = WindowSystem::the().Find(parent);
  if (!window) return 0;
  for (HWND child : window->Children()) {
    if (WindowSystem::the().Find(child)->Id() == id) return child;
  }
  for (HWND child : window->Children()) {
    if (HWND found = FindControl(child, id)) return found;
  }
  return 0;
}

std::optional<POINT> ControlCenter(int id) {
  HWND control = FindControl(WindowSystem::the().Active(), id);
  if (control == 0) return std::nullopt;
  RECT rect = WindowSystem::the().ScreenRect(control);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::optional<POINT> ItemCenter(int id, int index) {
  HWND control = FindControl(WindowSystem::the().Active(), id);
  if (control == 0) return std::nullopt;
  // A combo box is asked about its list; a control of another kind is treated as a list box.
  UINT message = WindowSystem::the().Find(control)->Kind() == WindowKind::ComboBox ? CB_GETITEMRECT : LB_GETITEMRECT;
  RECT item;
  // A negative answer means there is no rectangle for the index, and so no point to click.
  if (SendMessage(control, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) < 0)
    return std::nullopt;
  POINT center{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  // The item's rectangle is in the control's client coordinates, while mouse events carry screen
  // points.
  ClientToScreen(control, &center);
  return center;
}

std::vector<InputEvent> Clicks(std::optional<POINT> point, MouseButton button, int count, Modifiers modifiers) {
  // A control or item that was not found gives no events: the step passes silently and the script
  // goes on.
  if (!point) return {};
  std::vector<InputEvent> events;
  for (int click = 0; click < count; ++click) {
    // A count of 2 gives press (Single), release, press (Double), release.
    events.push_back(MousePress{button, *point, click == 0 ? ClickCount::Single : ClickCount::Double});
    events.push_back(MouseRelease{button, *point});
  }
  return WithModifiers(modifiers, std::move(events));
}

}  // namespace

ScriptedInput& ScriptedInput::Add(std::vector<InputEvent> events) {
  m_steps.push_back({std::move(events), {}, {}});
  return *this;
}

ScriptedInput& ScriptedInput::EventsFrom(std::function<std::vector<InputEvent>()> make) {
  m_steps.push_back({{}, {}, std::move(make)});
  return *this;
}

ScriptedInput& ScriptedInput::Type(std::string_view text) {
  std::vector<InputEvent> events;
  for (char character : text) {
    UINT key = KeyForCharacter(character);
    // Enter delivers a carriage return as its character, so a newline in the text is sent as one.
    events.push_back(KeyPress{key, character == '\n' ? '\r' : character});
    events.push_back(KeyRelease{key});
  }
  return Add(std::move(events));
}

ScriptedInput& ScriptedInput::Press(UINT virtualKey, Modifiers modifiers) {
  return Add(KeyChord(virtualKey, modifiers));
}

// The press carries no character, and the release is left to a later KeyUp.
ScriptedInput& ScriptedInput::KeyDown(UINT virtualKey) { return Add({KeyPress{virtualKey, 0}}); }

ScriptedInput& ScriptedInput::KeyUp(UINT virtualKey) { return Add({KeyRelease{virtualKey}}); }

ScriptedInput& ScriptedInput::Click(int controlId, Modifiers modifiers) {
  return EventsFrom([=] { return Clicks(ControlCenter(controlId), MouseButton::Left, 1, modifiers); });
}

ScriptedInput& ScriptedInput::DoubleClick(int controlId) {
  return EventsFrom([=] { return Clicks(ControlCenter(controlId), MouseButton::Left, 2, Modifiers::None); });
}

ScriptedInput& ScriptedInput::RightClick(int controlId) {
  return EventsFrom([=] { return Clicks(ControlCenter(controlId), MouseButton::Right, 1, Modifiers::None); });
}

ScriptedInput& ScriptedInput::ClickItem(int controlId, int index, Modifiers modifiers) {
  return EventsFrom([=] { return Clicks(ItemCenter(controlId, index), MouseButton::Left, 1, modifiers); });
}

ScriptedInput& ScriptedInput::DoubleClickItem(int controlId, int index) {
  return EventsFrom([=] { return Clicks(ItemCenter(controlId, index), MouseButton::Left, 2, Modifiers::None); });
}

ScriptedInput& ScriptedInput::Wheel(int controlId, int notches) {
  return EventsFrom([=]() -> std::vector<InputEvent> {
    auto point = ControlCenter(controlId);
    if (!point) return {};
    return {MouseWheel{*point, notches}};
  });
}

ScriptedInput& ScriptedInput::DropFiles(std::vector<std::string> paths, int controlId) {
  return EventsFrom([paths = std::move(paths), controlId]() -> std::vector<InputEvent> {
    auto point = ControlCenter(controlId);
    if (!point) return {};
    return {FileDrop{paths, *point, {}}};
  });
}

ScriptedInput& ScriptedInput::Event(const InputEvent& event) { return Add({event}); }

ScriptedInput& ScriptedInput::Then(std::function<void()> action) {
  m_steps.push_back({{}, std::move(action), {}});
  return *this;
}

ScriptedInput& ScriptedInput::DuringWork(std::vector<InputEvent> events) {
  m_steps.push_back({std::move(events), {}, {}, true});
  return *this;
}

std::optional<InputEvent> ScriptedInput::ReadyEvent() {
  // A DuringWork step is opened only at the head of the queue and with both event queues empty;
  // otherwise its events would overtake earlier ones.
  if (m_ready.empty() && m_pending.empty() && !m_steps.empty() && m_steps.front().duringWork) {
    m_ready.assign(m_steps.front().events.begin(), m_steps.front().events.end());
    m_steps.pop_front();
  }
  if (m_ready.empty()) return std::nullopt;
  InputEvent event = m_ready.front();
  m_ready.pop_front();
  return event;
}

std::optional<InputEvent> ScriptedInput::NextEvent() {
  if (!m_ready.empty()) return ReadyEvent();
  while (m_pending.empty()) {
    if (m_steps.empty()) return std::nullopt;
    // The step leaves the queue before it runs, so an action that itself asks for input or adds
    // steps finds the script already past it.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    if (step.action) {
      step.action();
      // Returning here gives the caller a turn after each action, before the next step is looked
      // at.
      return Wakeup{};
    }
    // If nothing was made, the loop goes on to the next step. A DuringWork step that ReadyEvent
    // did not take is queued here like ordinary input.
    if (step.make) step.events = step.make();
    m_pending.insert(m_pending.end(), step.events.begin(), step.events.end());
  }
  InputEvent event = m_pending.front();
  m_pending.pop_front();
  return event;
}

}  // namespace platform
