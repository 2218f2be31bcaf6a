#include "platform/core/ModalLoop.h"

#include "platform/core/MessageFilter.h"
#include "platform/core/WindowSystem.h"

namespace platform {

int ModalLoop::Run() {
  WindowSystem& system = WindowSystem::the();
  while (!m_result) {
    if (!CanContinue()) break;
    std::optional<MSG> message = system.NextMessage([this] { return !m_result && CanContinue(); });
    if (!message) break;
    if (m_filterCode && CallMsgFilter(&*message, *m_filterCode)) continue;
    if (HandleModalMessage(*message)) continue;
    system.Translate(*message);
    system.Dispatch(*message);
  }
  return m_result.value_or(-1);
}

void ModalLoop::End(int result) {
  if (!m_result) m_result = result;
}

}  // namespace platform
