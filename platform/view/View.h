#pragma once

#include <optional>
#include <vector>

#include "platform/view/ControlViews.h"
#include "platform/view/DropPoint.h"
#include "platform/view/FocusPoint.h"
#include "platform/view/MenuView.h"
#include "platform/view/MessageBoxView.h"
#include "platform/view/WindowView.h"
#include "platform/view/WindowsOnScreen.h"

// How a front end draws the whole screen from the view alone:
//
//   for (HWND top : view::TopLevelWindows()) DrawWindow(top);   // bottom first
//   for (const view::Overlay& overlay : view::Overlays()) ...   // dropped lists, then the menu
//   if (auto focus = view::FocusPoint()) ...                     // the terminal's cursor
//
// where DrawWindow skips a window that is not visible, draws a top-level window's frame
// (ReadFrame) or a control by its kind (ReadButton, ReadStatic, ReadComboBox, ReadListBox),
// then the window's drawings (ReadWindow(...)->drawings) and then its children in order. A
// window of kind Dialog is a dialog's or a message box's client area in the dialog colours;
// ReadMessageBox adds the box's icon. Nothing in the view sends a message: a front end never
// calls the window API to draw. WindowSystem::ChangeCount tells whether anything changed since
// the last drawing; the change listener (WindowSystem::AddChangeListener) tells what.
namespace platform::view {

// What is drawn above every window, after all of them, in this order.
struct Overlay {
  enum class Kind { DroppedList, Menu };
  Kind kind = Kind::Menu;
  HWND window = 0;  // the combo box whose list is dropped, or the menu's owner
};

std::vector<Overlay> Overlays();

}  // namespace platform::view
