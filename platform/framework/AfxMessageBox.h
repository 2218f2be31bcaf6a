#pragma once

#include <functional>

#include "platform/core/MessageBoxTypes.h"
#include "platform/core/Types.h"

// How the framework puts a message to the user: its own reports (data exchange, exceptions) and
// the programs' AfxMessageBox. The message-box windows install themselves as the presenter; a
// front end without them, or a test, may install its own. Without a presenter every message is
// answered with IDOK.
using AfxMessagePresenter = std::function<int(LPCSTR text, LPCSTR caption, UINT type)>;
void AfxSetMessagePresenter(AfxMessagePresenter presenter);

// The caption is the application's name.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK);
