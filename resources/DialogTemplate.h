#pragma once

#include "platform/resources/DialogTemplate.h"

// The program's dialogs: the calculator window (500) and the About box (502).
namespace resources {

// nullptr when there is no such dialog.
const DialogTemplate* FindDialog(unsigned id);

}  // namespace resources
