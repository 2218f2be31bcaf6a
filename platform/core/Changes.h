#pragma once

#include <functional>

#include "platform/base/Handles.h"

namespace platform {

// What changed in the window model, for front ends and accessibility. Each change is announced
// once the model's state shows it.
enum class Change {
  WindowCreated,
  WindowDestroyed,  // the handle names no window any more
  WindowShown,
  WindowHidden,
  WindowActivated,  // 0 when no window is active
  WindowMoved,      // moved or resized
  StateChanged,     // enabled or disabled, minimized or restored, a button pressed or made the default,
                    // a list dropped or closed, a window entering or leaving a keyboard move
  FocusMoved,       // to `window`, 0 when no window has the focus
  TextChanged,      // the window text, or the text of a combo box's edit field
  ValueChanged,     // the item a drop-down list shows, the icon of a static
  CaretMoved,       // the edit field's caret, or a list's caret line (`first`)
  SelectionMoved,   // the edit field's selection
  ItemsAdded,       // items `first` to `last`
  ItemsRemoved,     // items `first` to `last` as they were numbered before; -1 for all
  ItemsSelected,    // the selection of items `first` to `last` may have changed; -1 for any
  Scrolled,         // a list's top line, horizontal offset or extent
  MenuOpened,       // `window` is the menu's owner
  MenuHighlighted,  // `first` is the highlighted item, -1 for none
  MenuClosed,
  MessageBoxShown,
  ScreenChanged,    // the device's metrics
};

struct ChangeEvent {
  Change change;
  HWND window = 0;
  int first = -1;
  int last = -1;
  friend bool operator==(const ChangeEvent&, const ChangeEvent&) = default;
};

// Called on the model's thread right after the change. It may read the view; it must not send
// or post messages, nor change the model in any other way.
using ChangeListener = std::function<void(const ChangeEvent&)>;

}  // namespace platform
