#pragma once

#include "platform/base/Messages.h"
#include "platform/resources/AcceleratorTable.h"

// Accelerator tables live as long as the program: their handles never go stale.
using HACCEL = const resources::AcceleratorTable*;
using resources::FALT;
using resources::FCONTROL;
using resources::FSHIFT;
using resources::FVIRTKEY;

// nullptr when the resources hold no such table.
HACCEL LoadAccelerators(UINT id);

// A key-down (or system key-down) that matches an entry of the table with exactly its Shift,
// Ctrl and Alt becomes the entry's command: WM_COMMAND with MAKELONG(command, CMD_ACCELERATOR)
// is sent to `window`, and the call returns TRUE. Any other message returns FALSE.
BOOL TranslateAccelerator(HWND window, HACCEL table, LPMSG message);
