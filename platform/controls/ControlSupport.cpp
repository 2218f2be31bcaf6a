#include "platform/controls/ControlSupport.h"

#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {

void NotifyParent(const Window& control, WORD code) {
  SendMessage(control.Parent(), WM_COMMAND, MAKELONG(static_cast<WORD>(control.Id()), code),
              static_cast<LPARAM>(control.Handle()));
}

int TextWidth(const Window& control, std::string_view text) {
  return WindowSystem::the().Measurer().TextWidth(control.Font(), text);
}

int LineHeight(const Window& control) {
  int height = WindowSystem::the().Measurer().LineHeight(control.Font());
  return height > 0 ? height : 1;
}

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool IsControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool IsAltDown() { return GetKeyState(VK_MENU) < 0; }

}  // namespace platform
