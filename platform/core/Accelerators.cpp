/*
 * Finds accelerator tables and turns a matching key-down into a command.
 */
#include "platform/core/Accelerators.h"

#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/resources/ResourceRegistry.h"

HACCEL LoadAccelerators(UINT id) { return platform::FindAcceleratorTable(id); }

BOOL TranslateAccelerator(HWND window, HACCEL table, LPMSG message) {
  if (!table || !message || !IsWindow(window)) return FALSE;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
  BYTE held = (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
              (GetKeyState(VK_MENU) < 0 ? FALT : 0);
  for (const resources::AcceleratorEntry& entry : table->entries) {
    // A key-down carries a virtual key in wParam, so entries without FVIRTKEY are passed over.
    if (!(entry.flags & FVIRTKEY) || entry.key != message->wParam) continue;
    // Equal, not merely contained: an entry with FCONTROL alone does not match while Shift is held
    // too.
    if ((entry.flags & (FSHIFT | FCONTROL | FALT)) != held) continue;
    // Sent, so the command has been handled before TRUE is returned.
    SendMessage(window, WM_COMMAND, MAKELONG(entry.command, CMD_ACCELERATOR), 0);
    return TRUE;
  }
  return FALSE;
}
