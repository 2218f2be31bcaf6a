#include "frontends/desktop/window/DesktopInput.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "platform/base/Messages.h"

namespace desktop {
namespace {

// How many close requests the program gets after the desktop asked it to end: one for each
// window that may stand between the request and the calculator window (a menu, a message box,
// the About box).
constexpr int kCloseRequests = 8;

}  // namespace

DesktopInput::DesktopInput() : m_windows(*this) {}

DesktopInput::~DesktopInput() = default;

void DesktopInput::BringUpToDate() {
  if (m_displayLost) return;
  m_windows.Sync();
  if (m_accessibility) m_accessibility->Flush();
}

std::optional<platform::InputEvent> DesktopInput::NextEvent() {
  BringUpToDate();
  while (m_pending.empty()) {
    if (m_ended || m_closeRequests == 0) {
      m_ended = true;
      return std::nullopt;
    }
    if (m_closeRequests > 0) {
      --m_closeRequests;
      m_pending.push_back(platform::FrameCommand{SC_CLOSE, true});
      break;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  platform::InputEvent event = std::move(m_pending.front());
  m_pending.pop_front();
  return event;
}

void DesktopInput::ShowWork() {
  if (m_displayLost) return;
  BringUpToDate();
  // Painting and the desktop's questions only: what the user does meanwhile waits its turn.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<platform::InputEvent> DesktopInput::ReadyEvent() {
  if (m_pending.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (m_pending.empty()) {
    // The last request is left to NextEvent, which ends the input after it.
    if (m_closeRequests <= 1) return std::nullopt;
    --m_closeRequests;
    return platform::FrameCommand{SC_CLOSE, true};
  }
  platform::InputEvent event = std::move(m_pending.front());
  m_pending.pop_front();
  return event;
}

void DesktopInput::Pass(std::vector<platform::InputEvent> events) {
  for (platform::InputEvent& event : events) m_pending.push_back(std::move(event));
}

void DesktopInput::Pass(platform::InputEvent event) { m_pending.push_back(std::move(event)); }

void DesktopInput::AskToClose() {
  if (m_closeRequests < 0) m_closeRequests = kCloseRequests;
}

void DesktopInput::DisplayLost() {
  m_displayLost = true;
  AskToClose();
}

}  // namespace desktop
