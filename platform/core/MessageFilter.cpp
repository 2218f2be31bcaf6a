/*
 * Holds the single message-filter hook in a function-local static, built on first use, and runs it
 * for CallMsgFilter.
 */
#include "platform/core/MessageFilter.h"

namespace platform {
namespace {
MessageFilterHook& Hook() {
  static MessageFilterHook hook;
  return hook;
}
}  // namespace

void SetMessageFilterHook(MessageFilterHook hook) { Hook() = std::move(hook); }

}  // namespace platform

BOOL CallMsgFilter(LPMSG message, int code) {
  const auto& hook = platform::Hook();
  return hook ? hook(code, message) : FALSE;
}
