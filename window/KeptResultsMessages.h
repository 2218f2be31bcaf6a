#pragma once

#include "platform/base/Messages.h"

// Posted by the start of the calculator window when its kept results could not be read, so that
// the user is told once the window stands on the screen.
inline constexpr UINT WM_TELL_KEPT_RESULTS_REFUSED = WM_USER + 0x100;
