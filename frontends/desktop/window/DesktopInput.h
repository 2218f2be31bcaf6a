#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "frontends/desktop/input/KeyTranslator.h"
#include "frontends/desktop/input/PointerTranslator.h"
#include "frontends/desktop/window/DesktopWindows.h"
#include "platform/input/InputSource.h"

namespace desktop {

class AccessibilityBridge;

// The input source of the desktop front end. Each time the program asks for input it brings the
// desktop's windows up to the model's state and runs Qt's event loop until the user did
// something; what the windows report is queued and handed over one event at a time.
class DesktopInput final : public platform::InputSource {
 public:
  DesktopInput();
  ~DesktopInput() override;

  std::optional<platform::InputEvent> NextEvent() override;
  // While the program works for long without asking for input: shows the windows as they are.
  void ShowWork();
  // During long work: what the user did meanwhile, and a close request after a signal, without
  // waiting.
  std::optional<platform::InputEvent> ReadyEvent() override;

  // From the windows: what the user did, in order.
  void Pass(std::vector<platform::InputEvent> events);
  void Pass(platform::InputEvent event);
  KeyTranslator& Keys() { return m_keys; }
  // How many events wait to be handed over.
  std::size_t PendingCount() const { return m_pending.size(); }
  PointerTranslator& Pointer() { return m_pointer; }

  // The desktop asked the program to end (a signal): the windows are asked to close as the Exit
  // button closes them, a few times over, and then the input ends.
  void AskToClose();
  // The display went away: the windows are closed the same way, without drawing or waiting for
  // the desktop any more.
  void DisplayLost();
  bool HasLostDisplay() const { return m_displayLost; }

  DesktopWindows& Windows() { return m_windows; }
  // The accessibility events are raised each time the windows are brought up to the model.
  void SetAccessibility(AccessibilityBridge* bridge) { m_accessibility = bridge; }
  AccessibilityBridge* Accessibility() const { return m_accessibility; }

 private:
  void BringUpToDate();

  KeyTranslator m_keys;
  PointerTranslator m_pointer;
  DesktopWindows m_windows;
  AccessibilityBridge* m_accessibility = nullptr;
  std::deque<platform::InputEvent> m_pending;
  bool m_ended = false;
  bool m_displayLost = false;
  int m_closeRequests = -1;
};

}  // namespace desktop
