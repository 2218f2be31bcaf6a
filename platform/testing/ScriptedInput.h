#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/KeyChord.h"

namespace platform {

// Input written in advance for tests, as a user would give it: "type 2*SIN(30), press Enter,
// check the results list, press Escape". Controls are named by their id in the active window, and their
// position is looked up when the script reaches them, so a script can be written before the
// dialog exists. When the script runs out, the input ends.
class ScriptedInput final : public InputSource {
 public:
  // Each character as a key press and release; capitals without Shift.
  ScriptedInput& Type(std::string_view text);
  // One key pressed and released while the modifiers are held.
  ScriptedInput& Press(UINT virtualKey, Modifiers modifiers = Modifiers::None);
  ScriptedInput& KeyDown(UINT virtualKey);
  ScriptedInput& KeyUp(UINT virtualKey);

  // At the middle of the control.
  ScriptedInput& Click(int controlId, Modifiers modifiers = Modifiers::None);
  ScriptedInput& DoubleClick(int controlId);
  ScriptedInput& RightClick(int controlId);
  // At the middle of an item of a list box, or of a combo box's dropped list.
  ScriptedInput& ClickItem(int controlId, int index, Modifiers modifiers = Modifiers::None);
  ScriptedInput& DoubleClickItem(int controlId, int index);
  ScriptedInput& Wheel(int controlId, int notches);
  // Files dropped at the middle of the control.
  ScriptedInput& DropFiles(std::vector<std::string> paths, int controlId);
  ScriptedInput& Event(const InputEvent& event);
  // Events made only when the script reaches this step, from the state of the windows then.
  ScriptedInput& EventsFrom(std::function<std::vector<InputEvent>()> make);

  // Runs once everything before it has been handled, and every window painted.
  ScriptedInput& Then(std::function<void()> action);
  // Events the user gives while the program works without asking for input (a long drop): the
  // work finds them when it looks (ReadyEvent). Work that ends without looking leaves them to
  // NextEvent, as input that waited.
  ScriptedInput& DuringWork(std::vector<InputEvent> events);

  std::optional<InputEvent> NextEvent() override;
  std::optional<InputEvent> ReadyEvent() override;
  // Every step has been reached; the last step's events may still be waiting.
  bool IsFinished() const { return m_steps.empty(); }

 private:
  struct Step {
    std::vector<InputEvent> events;
    std::function<void()> action;
    std::function<std::vector<InputEvent>()> make;
    bool duringWork = false;
  };
  ScriptedInput& Add(std::vector<InputEvent> events);

  std::deque<Step> m_steps;
  std::deque<InputEvent> m_pending;
  std::deque<InputEvent> m_ready;
};

}  // namespace platform
