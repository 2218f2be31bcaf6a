#pragma once

#include "platform/base/Messages.h"

namespace platform {

class Window;

enum class WindowKind { Dialog, Static, Button, ComboBox, ListBox };

// The behaviour of a window class: a control or the dialog window. Its HandleMessage is the
// class's window procedure; it passes what it does not handle to DefWindowProc.
class WindowBehavior {
 public:
  virtual ~WindowBehavior() = default;
  virtual WindowKind Kind() const = 0;
  virtual LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The window procedure of every built-in class: it hands the message to the window's behaviour.
LRESULT BuiltInWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
