#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Types.h"

namespace platform {

// What a front end feeds in: one event per thing the user did. Points are in screen coordinates.

struct KeyPress {
  UINT virtualKey = 0;
  char character = 0;  // what the key types with the modifiers held now; 0 for none
};

struct KeyRelease {
  UINT virtualKey = 0;
};

// Text that arrives without a key of its own, from an input method say.
struct CharacterInput {
  char character = 0;
};

// Text the user pasted by the front end's own means (a terminal's paste): the focus window takes it
// as its paste from the clipboard would take it, and the clipboard is left as it is.
struct TextPaste {
  std::string text;
};

enum class MouseButton { Left, Right };
enum class ClickCount { Single, Double };

struct MousePress {
  MouseButton button = MouseButton::Left;
  POINT point;
  ClickCount count = ClickCount::Single;
};

struct MouseRelease {
  MouseButton button = MouseButton::Left;
  POINT point;
};

struct MouseMove {
  POINT point;
};

struct MouseWheel {
  POINT point;
  int notches = 0;  // positive away from the user
};

// A button of the window frame that the front end draws (close, minimize, restore): an SC_ command
// for the active window.
struct FrameCommand {
  UINT command = 0;
  // Asked for by no one who waits for an answer: a signal to end, or a display that was lost.
  bool unattended = false;
};

// Files dropped from the desktop's file manager, in the order it lists them. `delivered`, when
// set, is told once the drop has been handled (a dropped file is calculated before that) whether
// a window took it; AcceptsDrop (platform/shell/DropTarget.h) asks the same beforehand.
struct FileDrop {
  std::vector<std::string> paths;
  POINT point;
  std::function<void(bool delivered)> delivered;
};

// The front end's device changed: a terminal was resized, the desktop window went to another
// monitor or scale. Every window keeps its state; a top-level window that would leave the new
// screen is moved back as KeptOnScreen keeps it, an open menu is laid out again, and every
// top-level window gets WM_DISPLAYCHANGE. Sizes already laid out in device units stay as they are.
struct ScreenChange {
  DeviceMetrics metrics;
  const TextMeasurer* measurer = nullptr;  // nullptr keeps the measure the front end gave before
};

// The desktop moved a top-level window: its top-left corner is now at `topLeft`. The window
// takes the position as it is, WM_MOVE included, so that what the program saves is where the
// user put it.
struct WindowMove {
  HWND window = 0;
  POINT topLeft;
};

// A message of the front end's own for the user, such as a paste it could not take whole: shown in
// a message box over the active window, handled before the call returns.
struct FrontEndNotice {
  std::string text;
};

// Nothing happened: the modal loops look at their state again before they wait for more. A
// script sends it after each of its checks, which may have ended a dialog.
struct Wakeup {};

using InputEvent = std::variant<KeyPress, KeyRelease, CharacterInput, TextPaste, MousePress, MouseRelease, MouseMove,
                                MouseWheel, FrameCommand, FileDrop, ScreenChange, WindowMove, FrontEndNotice, Wakeup>;

}  // namespace platform
