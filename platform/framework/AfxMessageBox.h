#pragma once

#include "platform/messagebox/MessageBox.h"

// A message box over the active window with the application's name as caption: the framework's
// own reports (data exchange, exceptions, help) and the programs' messages.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
// The text of string `idPrompt`.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK);
