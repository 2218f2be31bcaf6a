#pragma once

#include <functional>

#include "platform/base/Messages.h"

namespace platform {

// The hook that sees every message of every modal loop before the loop translates or dispatches
// it. It may rewrite the message in place; TRUE consumes it. The application installs it at
// start-up and it stays installed across WindowSystem::Reset.
using MessageFilterHook = std::function<BOOL(int code, MSG* message)>;
void SetMessageFilterHook(MessageFilterHook hook);

}  // namespace platform

// Hands the message to the hook; FALSE without one. `code` is an MSGF_ code.
BOOL CallMsgFilter(LPMSG message, int code);
