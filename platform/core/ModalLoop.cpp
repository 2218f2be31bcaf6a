/*
 * Runs nested loops over WindowSystem's messages. Run registers the loop as innermost, then takes
 * messages until End stores a result, CanContinue refuses or no message comes.
 */
#include "platform/core/ModalLoop.h"

#include "platform/core/MessageFilter.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

const ModalLoop* g_innermost = nullptr;

// The loop is innermost while it runs, however its run ends.
class Innermost {
 public:
  explicit Innermost(const ModalLoop& loop) : m_outer(g_innermost) { g_innermost = &loop; }
  ~Innermost() { g_innermost = m_outer; }
  Innermost(const Innermost&) = delete;
  Innermost& operator=(const Innermost&) = delete;

 private:
  const ModalLoop* m_outer;
};

}  // namespace

std::optional<int> ModalLoop::InnermostFilterCode() {
  return g_innermost ? g_innermost->m_filterCode : std::nullopt;
}

int ModalLoop::Run() {
  WindowSystem& system = WindowSystem::the();
  Innermost innermost(*this);
  while (!m_result) {
    if (!CanContinue()) break;
    // NextMessage asks this again before it waits for input, so an End called while input was
    // being delivered does not leave the loop waiting for another event.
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
  // The first result stands: End(1) followed by End(2) returns 1.
  if (!m_result) m_result = result;
}

}  // namespace platform
