/*
 * Feeds a modal loop's messages to IsDialogMessage, and lets the loop continue while the dialog's
 * window exists.
 */
#include "platform/dialog/DialogLoop.h"

#include "platform/core/WindowApi.h"
#include "platform/dialog/DialogManager.h"

namespace platform {

bool DialogLoop::HandleModalMessage(MSG& message) { return IsDialogMessage(m_dialog, &message) != FALSE; }

bool DialogLoop::CanContinue() const { return IsWindow(m_dialog) != FALSE; }

}  // namespace platform
