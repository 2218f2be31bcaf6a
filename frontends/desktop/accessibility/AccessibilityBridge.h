#pragma once

#include <QAccessible>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontends/desktop/accessibility/AccessibleItemCache.h"
#include "platform/core/Changes.h"

class QWindow;

namespace desktop {

class AccessibleAnnouncement;
class AccessibleMenu;
class DesktopInput;
class DesktopWindows;

// The model's windows in the desktop's accessibility (AT-SPI through Qt): it makes the
// accessible object of each control when first asked, and turns the model's change events into
// the desktop's accessibility events. Changes are gathered while the model runs and raised once it
// is idle and the desktop's windows are in step with it (Flush), so that every event describes
// what the screen shows.
class AccessibilityBridge {
 public:
  AccessibilityBridge(DesktopWindows& windows, DesktopInput& input);
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  // Raises the events for what changed since the last call.
  void Flush();
  // Says again where the model's focus is: the desktop window took the keyboard, and the desktop
  // said so for the window as a whole.
  void RaiseFocus();

  // The accessible object of a model window: a top-level window's is its desktop window's,
  // nullptr while it has none.
  QAccessibleInterface* InterfaceFor(HWND window) const;
  QAccessibleInterface* EditFieldOf(HWND comboBox) const;
  QAccessibleInterface* ItemFor(HWND list, int index) const;
  QAccessibleInterface* MenuItemFor(int index) const;
  // Where the focus is for a screen reader: a drop-down combo box's edit field, a list's caret line.
  QAccessibleInterface* FocusTarget(HWND focus) const;
  AccessibleMenu* Menu() const { return m_menu; }
  bool MenuOwnedBy(HWND topLevel) const;
  AccessibleAnnouncement* Announcement() const { return m_announcement; }
  QWindow* WindowOf(HWND window) const;
  // A button's press action: a click at its middle, as the user would make it.
  void Click(HWND button);
  // Text set or edited through the accessibility of a drop-down combo box's edit field, as the
  // user would: the field takes the focus by a click, the characters from `start` to `end` are
  // selected with the keys and `text` typed over them.
  void ReplaceText(HWND comboBox, int start, int end, const QString& text);

 private:
  static std::vector<platform::ChangeEvent> JoinAppendedLines(std::vector<platform::ChangeEvent> changes);
  void Raise(const platform::ChangeEvent& change);
  void RaiseFocusIfMoved();
  void RaiseTextChange(HWND window);
  void RaiseChildrenChanged(HWND control);
  void RaiseStateChanges(HWND window, QAccessibleInterface* target);
  void RaiseItemsAdded(HWND list, int first, int last);
  void RaiseSelectionChanges(HWND list);
  void ForgetItems(HWND list, int from);
  void ShiftSelection(HWND list, int from, int by);
  void ForgetWindow(HWND window);
  void Announce(HWND list, int index);

  DesktopWindows& m_windows;
  DesktopInput& m_input;
  int m_listener = -1;
  std::vector<platform::ChangeEvent> m_changes;
  bool m_overflowed = false;
  // The objects made so far; the accessibility registry owns them.
  mutable std::unordered_map<HWND, QAccessible::Id> m_controls;
  mutable std::unordered_map<HWND, QAccessible::Id> m_editFields;
  mutable AccessibleItemCache m_items;
  mutable std::vector<QAccessible::Id> m_menuItems;
  AccessibleMenu* m_menu;
  AccessibleAnnouncement* m_announcement;
  // The edit fields' texts as last announced, to tell what a change inserted or removed.
  std::unordered_map<HWND, QString> m_editTexts;
  // Each window's state as a client last learnt it, to tell which of its states a change changed.
  mutable std::unordered_map<HWND, QAccessible::State> m_states;
  // The lines of each list last told selected, ascending; `many` when they were too many to list.
  struct SelectionTold {
    std::vector<int> lines;
    bool many = false;
  };
  std::unordered_map<HWND, SelectionTold> m_selections;
  // Where a client was last told the focus is.
  HWND m_focusTold;
};

}  // namespace desktop
