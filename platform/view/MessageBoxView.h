#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/messagebox/MessageBox.h"

namespace platform::view {

// What a message box shows besides its frame, caption and buttons, which are windows of their
// own (its text is a static, its buttons push buttons, all in the box's children).
struct MessageBoxView {
  HWND box = 0;
  UINT type = MB_OK;  // with the icon that the default rule gave it
  MessageBoxIcon icon = MessageBoxIcon::Exclamation;
  RECT iconRect;
  RECT textRect;
  std::vector<std::string> lines;  // the text wrapped by words to the box's width
  std::vector<HWND> buttons;       // in order; the first is the default
};

// Nothing for a window that is not a message box being shown.
std::optional<MessageBoxView> ReadMessageBox(HWND window);

}  // namespace platform::view
