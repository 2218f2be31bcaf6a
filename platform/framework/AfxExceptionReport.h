#pragma once

#include "platform/base/Messages.h"

// Tells the user that handling a message failed because an exception left the handler: "Command
// failed." for a command that no control sent, else "Insufficient memory to perform operation."
// when memory ran out, else "Internal application error.". Must be called inside a catch block:
// it looks at the exception being handled.
void AfxReportException(UINT message, LPARAM lParam);
