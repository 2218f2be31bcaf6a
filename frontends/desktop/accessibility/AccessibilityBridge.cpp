#include "frontends/desktop/accessibility/AccessibilityBridge.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <iterator>

#include "frontends/desktop/accessibility/AccessibleAnnouncement.h"
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/accessibility/AccessibleDialog.h"
#include "frontends/desktop/accessibility/AccessibleMenu.h"
#include "frontends/desktop/paint/PaintContext.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowSystem.h"

namespace desktop {
namespace {

namespace view = platform::view;

using platform::Change;

// Beyond this many changes between two flushes (a dropped file of many lines), the details are
// dropped: the lists say that their children changed, and the last line is announced.
constexpr std::size_t kMostChanges = 4096;
// A list that gains more lines at once, or changes the selection of more, says so with one
// event instead of one per line.
constexpr int kMostItemEvents = 64;
// The list lines whose accessible objects are kept: a screen reader looks at the lines around
// the caret, a walk through a long list at one line after another.
constexpr std::size_t kMostItemObjects = 256;

// Qt's factory is a plain function with no context argument, so it reaches the bridge through this
// pointer.
AccessibilityBridge* g_bridge = nullptr;

// Qt asks this for an object that has no interface yet. Null declines the object and leaves it to
// Qt's other factories.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (!g_bridge) return nullptr;
  if (auto* window = dynamic_cast<ModelWindow*>(object)) return new AccessibleDialog(*g_bridge, window);
  return nullptr;
}

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

// A null target is dropped, so callers can pass the result of InterfaceFor straight in, even when
// the window has gone since the change was queued.
void Send(QAccessibleInterface* target, QAccessible::Event type) {
  if (target) Send(QAccessibleEvent(target, type));
}

QAccessibleInterface* Registered(QAccessible::Id id) { return QAccessible::accessibleInterface(id); }

// Qt owns a registered interface: deleting it by id also frees the object, so no pointer to it may
// be used afterwards.
void DeleteAll(const std::vector<QAccessible::Id>& ids) {
  for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
}

// A state as its flags in one word, to tell two states apart flag by flag.
using StateBits = quint64;
// The bit casts below need equal sizes. A State of another size stops the build here instead of
// losing flags.
static_assert(sizeof(QAccessible::State) == sizeof(StateBits));

StateBits BitsOf(const QAccessible::State& state) { return std::bit_cast<StateBits>(state); }
QAccessible::State StateOf(StateBits bits) { return std::bit_cast<QAccessible::State>(bits); }

// The flags that events of their own report: the focus, the window's activation, showing and hiding.
StateBits ReportedElsewhere() {
  // A new State has every flag cleared, so the result is a mask of just these three.
  QAccessible::State state;
  state.focused = true;
  state.active = true;
  state.invisible = true;
  return BitsOf(state);
}

// Looks the key up and calls `make` only when it is absent. The map holds ids, not pointers, and
// an id whose interface was deleted yields null here, so whoever deletes an interface must erase
// its map entry too.
template <class Map, class Key, class Make>
QAccessibleInterface* Cached(Map& map, const Key& key, Make make) {
  auto found = map.find(key);
  if (found != map.end()) return Registered(found->second);
  QAccessibleInterface* made = make();
  map.emplace(key, QAccessible::registerAccessibleInterface(made));
  return made;
}

}  // namespace

AccessibilityBridge::AccessibilityBridge(DesktopWindows& windows, DesktopInput& input)
    : m_windows(windows), m_input(input), m_items(kMostItemObjects), m_focusTold(platform::WindowSystem::the().Focus()) {
  g_bridge = this;
  QAccessible::installFactory(MakeInterface);
  m_menu = new AccessibleMenu(*this);
  QAccessible::registerAccessibleInterface(m_menu);
  m_announcement = new AccessibleAnnouncement(*this);
  QAccessible::registerAccessibleInterface(m_announcement);
  m_listener = platform::WindowSystem::the().AddChangeListener([this](const platform::ChangeEvent& change) {
    if (m_changes.size() < kMostChanges) m_changes.push_back(change);
    else m_overflowed = true;
  });
}

AccessibilityBridge::~AccessibilityBridge() {
  // The listener holds `this` and new dialogs would hold a reference to the bridge, so both
  // sources are cut off before the objects are deleted.
  platform::WindowSystem::the().RemoveChangeListener(m_listener);
  QAccessible::removeFactory(MakeInterface);
  g_bridge = nullptr;
  for (const auto& [window, id] : m_controls) QAccessible::deleteAccessibleInterface(id);
  for (const auto& [window, id] : m_editFields) QAccessible::deleteAccessibleInterface(id);
  DeleteAll(m_items.TakeAll());
  for (QAccessible::Id id : m_menuItems) QAccessible::deleteAccessibleInterface(id);
  // These two are kept as pointers rather than ids; uniqueId gives back the id under which each
  // was registered.
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_menu));
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_announcement));
}

// A control is mapped to the window of its top level. The result is also null while the desktop
// widget has no native window yet.
QWindow* AccessibilityBridge::WindowOf(HWND window) const {
  ModelWindow* desktop = m_windows.WindowFor(platform::WindowSystem::the().TopLevelOf(window));
  return desktop ? desktop->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibilityBridge::InterfaceFor(HWND handle) const {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  if (!window) return nullptr;
  // A top level is a real Qt widget, so Qt keeps its interface, made by MakeInterface, and it is
  // not put into m_controls.
  if (window->parent == 0) {
    ModelWindow* desktop = m_windows.WindowFor(handle);
    QAccessibleInterface* dialog = desktop ? QAccessible::queryAccessibleInterface(desktop) : nullptr;
    // try_emplace records the state on first sight only. Overwriting it here would make
    // RaiseStateChanges compare the new state with itself and report nothing.
    if (dialog) m_states.try_emplace(handle, dialog->state());
    return dialog;
  }
  auto& self = const_cast<AccessibilityBridge&>(*this);
  QAccessibleInterface* control = Cached(m_controls, handle, [&]() -> QAccessibleInterface* {
    switch (window->kind) {
      case platform::WindowKind::Button:
        return new AccessibleButton(self, handle);
      case platform::WindowKind::Static:
        return new AccessibleLabel(self, handle);
      case platform::WindowKind::ComboBox:
        return new AccessibleComboBox(self, handle);
      case platform::WindowKind::ListBox:
        return new AccessibleListBox(self, handle);
      case platform::WindowKind::Dialog:
        break;
    }
    // Reached by a Dialog that has a parent, which is presented as a label.
    return new AccessibleLabel(self, handle);
  });
  m_states.try_emplace(handle, control->state());
  return control;
}

// One handle stands for two objects, the combo box and the edit field inside it, hence a second
// map with the same key.
QAccessibleInterface* AccessibilityBridge::EditFieldOf(HWND comboBox) const {
  auto& self = const_cast<AccessibilityBridge&>(*this);
  return Cached(m_editFields, comboBox, [&] { return new AccessibleEditField(self, comboBox); });
}

QAccessibleInterface* AccessibilityBridge::ItemFor(HWND list, int index) const {
  if (QAccessible::Id id = m_items.Find({list, index})) return Registered(id);
  auto* made = new AccessibleListItem(const_cast<AccessibilityBridge&>(*this), list, index);
  // Adding a line can push others out of the bounded cache; their ids come back and are deleted at
  // once. Use the pointer from one call before asking for another line, since the later call may
  // free it.
  DeleteAll(m_items.Add({list, index}, QAccessible::registerAccessibleInterface(made)));
  return made;
}

QAccessibleInterface* AccessibilityBridge::MenuItemFor(int index) const {
  // The position in m_menuItems is the item's number, so gaps are filled: with one entry present,
  // asking for item 3 makes items 1, 2 and 3. The index must not be negative.
  while (static_cast<int>(m_menuItems.size()) <= index) {
    auto& self = const_cast<AccessibilityBridge&>(*this);
    int next = static_cast<int>(m_menuItems.size());
    m_menuItems.push_back(QAccessible::registerAccessibleInterface(new AccessibleMenuItem(self, next)));
  }
  return Registered(m_menuItems[static_cast<std::size_t>(index)]);
}

bool AccessibilityBridge::MenuOwnedBy(HWND topLevel) const {
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  return menu && platform::WindowSystem::the().TopLevelOf(menu->owner) == topLevel;
}

QAccessibleInterface* AccessibilityBridge::FocusTarget(HWND focus) const {
  // Focus is told for the innermost part: the edit field of a combo box that has one, else the
  // caret's line in a list, else the control itself, as for a list with no valid caret.
  if (std::optional<view::ComboBoxView> combo = view::ReadComboBox(focus); combo && combo->edit)
    return EditFieldOf(focus);
  if (std::optional<view::ListBoxView> list = view::ReadListBox(focus);
      list && list->items && list->items->IsValid(list->caret))
    return ItemFor(focus, list->caret);
  return InterfaceFor(focus);
}

void AccessibilityBridge::Click(HWND button) {
  std::optional<view::WindowView> window = view::ReadWindow(button);
  if (!window) return;
  // The click is made as a mouse press and release at the button's middle, so the model handles it
  // as it handles the user's: edges 10 and 50 give 30.
  POINT middle{(window->rect.left + window->rect.right) / 2, (window->rect.top + window->rect.bottom) / 2};
  m_input.Pass(platform::MousePress{platform::MouseButton::Left, middle, platform::ClickCount::Single});
  m_input.Pass(platform::MouseRelease{platform::MouseButton::Left, middle});
}

// Types the change instead of writing the field's text. For start 2, end 5 and "x" the keys are
// Home, Right twice, Right three times with Shift held, then x, which takes the place of the three
// selected characters. Positions count from 0, and a missing edit field or a reversed range does
// nothing.
void AccessibilityBridge::ReplaceText(HWND comboBox, int start, int end, const QString& text) {
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(comboBox);
  if (!combo || !combo->edit || start < 0 || end < start) return;
  std::vector<platform::InputEvent> events;
  // Keys go to the focused control, so an unfocused field is clicked first. Where the click leaves
  // the caret does not matter, because Home follows.
  if (!combo->edit->focused) {
    POINT middle{(combo->edit->rect.left + combo->edit->rect.right) / 2, (combo->edit->rect.top + combo->edit->rect.bottom) / 2};
    events.push_back(platform::MousePress{platform::MouseButton::Left, middle, platform::ClickCount::Single});
    events.push_back(platform::MouseRelease{platform::MouseButton::Left, middle});
  }
  events.push_back(platform::KeyPress{VK_HOME});
  events.push_back(platform::KeyRelease{VK_HOME});
  for (int i = 0; i < start; ++i) {
    events.push_back(platform::KeyPress{VK_RIGHT});
    events.push_back(platform::KeyRelease{VK_RIGHT});
  }
  events.push_back(platform::KeyPress{VK_SHIFT});
  for (int i = start; i < end; ++i) {
    events.push_back(platform::KeyPress{VK_RIGHT});
    events.push_back(platform::KeyRelease{VK_RIGHT});
  }
  events.push_back(platform::KeyRelease{VK_SHIFT});
  // Typed characters replace the selection, so Delete serves the empty text. With nothing selected
  // it would take the character after the caret, hence the test of the range.
  if (text.isEmpty() && end > start) {
    events.push_back(platform::KeyPress{VK_DELETE});
    events.push_back(platform::KeyRelease{VK_DELETE});
  }
  // Text, not commands: a line end or a tab set into the field must not press Enter or move on.
  for (char byte : text.toUtf8()) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be dropped with the control characters.
    if (static_cast<unsigned char>(byte) >= 0x20) events.push_back(platform::CharacterInput{byte});
  }
  m_input.Pass(std::move(events));
}

void AccessibilityBridge::Flush() {
  std::vector<platform::ChangeEvent> changes;
  changes.swap(m_changes);
  bool overflowed = std::exchange(m_overflowed, false);
  if (!QAccessible::isActive()) {
    // Nobody listens: only what the next events are told against is kept up to date.
    for (const platform::ChangeEvent& change : changes) {
      if (change.change == Change::WindowDestroyed) ForgetWindow(change.window);
      if (change.change == Change::ItemsAdded || change.change == Change::ItemsRemoved)
        ForgetItems(change.window, change.change == Change::ItemsRemoved && change.first < 0 ? 0 : change.first);
      if (change.change == Change::TextChanged) m_editTexts.erase(change.window);
    }
    // What a client learns from now on, it learns from the model as it is.
    m_states.clear();
    m_selections.clear();
    m_focusTold = platform::WindowSystem::the().Focus();
    return;
  }
  std::vector<HWND> selectionsChanged;
  std::vector<platform::ChangeEvent> joined = JoinAppendedLines(std::move(changes));
  // The focus is told where it last moved, once, and only if it stands elsewhere than where it
  // was last told: a command that takes it away and gives it back moved nothing for the user.
  auto lastFocusMove = std::find_if(joined.rbegin(), joined.rend(), [](const platform::ChangeEvent& change) {
    return change.change == Change::FocusMoved;
  });
  const platform::ChangeEvent* focusMoved = lastFocusMove == joined.rend() ? nullptr : &*lastFocusMove;
  for (const platform::ChangeEvent& change : joined) {
    if (change.change == Change::FocusMoved) {
      if (&change == focusMoved) RaiseFocusIfMoved();
    } else if (change.change != Change::ItemsSelected) {
      Raise(change);
    } else if (std::find(selectionsChanged.begin(), selectionsChanged.end(), change.window) == selectionsChanged.end()) {
      selectionsChanged.push_back(change.window);
    }
  }
  if (overflowed) {
    RaiseFocusIfMoved();
    for (const auto& [window, id] : m_controls) {
      RaiseChildrenChanged(window);
      if (QAccessibleInterface* control = Registered(id)) RaiseStateChanges(window, control);
      // The lines' numbers may have moved under what was told: the selection is told afresh.
      if (view::ReadListBox(window)) {
        m_selections[window].many = true;
        selectionsChanged.push_back(window);
      }
    }
  }
  // Against the lines as they were told, moved by the lines added and removed since: each line
  // whose selection differs now is told once, however often it changed in between.
  for (HWND list : selectionsChanged) {
    if (view::ReadListBox(list)) RaiseSelectionChanges(list);
  }
}

std::vector<platform::ChangeEvent> AccessibilityBridge::JoinAppendedLines(std::vector<platform::ChangeEvent> changes) {
  // A drop appends a line at a time; a client hears of the lines appended since it last heard,
  // as one change, and of the newest of them.
  std::vector<platform::ChangeEvent> joined;
  // For each list, the index in `joined` of the addition that may still grow. An index stays valid
  // when the vector reallocates, where a pointer would not.
  std::unordered_map<HWND, std::size_t> lastAppend;
  for (platform::ChangeEvent& change : changes) {
    if (change.change == Change::ItemsAdded) {
      auto found = lastAppend.find(change.window);
      if (found != lastAppend.end() && joined[found->second].last + 1 == change.first) {
        joined[found->second].last = change.last;
        continue;
      }
      lastAppend[change.window] = joined.size();
    } else if (change.change == Change::ItemsRemoved || change.change == Change::WindowDestroyed) {
      // A removal renumbers the lines, so an addition after it must not be joined to one before
      // it.
      lastAppend.erase(change.window);
    }
    joined.push_back(change);
  }
  return joined;
}

void AccessibilityBridge::RaiseFocus() {
  HWND focus = platform::WindowSystem::the().Focus();
  m_focusTold = focus;
  if (QAccessible::isActive() && focus != 0) Send(FocusTarget(focus), QAccessible::Focus);
}

void AccessibilityBridge::RaiseFocusIfMoved() {
  HWND focus = platform::WindowSystem::the().Focus();
  if (focus == m_focusTold) return;
  m_focusTold = focus;
  if (focus != 0) Send(FocusTarget(focus), QAccessible::Focus);
}

void AccessibilityBridge::Raise(const platform::ChangeEvent& change) {
  HWND window = change.window;
  switch (change.change) {
    case Change::WindowCreated:
      if (view::ReadWindow(window) && view::ReadWindow(window)->parent != 0)
        Send(InterfaceFor(window), QAccessible::ObjectCreated);
      break;
    case Change::WindowDestroyed:
      ForgetWindow(window);
      break;
    case Change::WindowShown:
      Send(InterfaceFor(window), QAccessible::ObjectShow);
      break;
    case Change::WindowHidden:
      Send(InterfaceFor(window), QAccessible::ObjectHide);
      break;
    case Change::TextChanged:
      RaiseTextChange(window);
      break;
    case Change::CaretMoved:
      if (std::optional<view::ComboBoxView> combo = view::ReadComboBox(window); combo && combo->edit) {
        QAccessibleInterface* edit = EditFieldOf(window);
        Send(QAccessibleTextCursorEvent(edit, edit->textInterface()->cursorPosition()));
      } else if (std::optional<view::ListBoxView> list = view::ReadListBox(window);
                 list && list->focused && list->items && list->items->IsValid(change.first)) {
        Send(ItemFor(window, change.first), QAccessible::Focus);
      }
      break;
    case Change::SelectionMoved:
      if (std::optional<view::ComboBoxView> combo = view::ReadComboBox(window); combo && combo->edit) {
        QAccessibleInterface* edit = EditFieldOf(window);
        int start = 0, end = 0;
        edit->textInterface()->selection(0, &start, &end);
        Send(QAccessibleTextSelectionEvent(edit, start, end));
      }
      break;
    case Change::ItemsAdded:
      ShiftSelection(window, change.first, change.last - change.first + 1);
      if (view::ReadListBox(window)) RaiseItemsAdded(window, change.first, change.last);
      break;
    case Change::ItemsRemoved:
      if (change.first < 0) m_selections.erase(window);
      else ShiftSelection(window, change.first, -(change.last - change.first + 1));
      ForgetItems(window, change.first < 0 ? 0 : change.first);
      RaiseChildrenChanged(window);
      break;
    case Change::ItemsSelected:
      if (view::ReadListBox(window)) RaiseSelectionChanges(window);
      break;
    case Change::StateChanged:
      if (QAccessibleInterface* target = InterfaceFor(window)) RaiseStateChanges(window, target);
      break;
    case Change::ValueChanged:
      if (QAccessibleInterface* target = InterfaceFor(window))
        Send(QAccessibleValueChangeEvent(target, target->text(QAccessible::Value)));
      break;
    case Change::MenuOpened:
      for (QAccessible::Id id : m_menuItems) QAccessible::deleteAccessibleInterface(id);
      m_menuItems.clear();
      Send(m_menu, QAccessible::ObjectCreated);
      Send(m_menu, QAccessible::PopupMenuStart);
      Send(m_menu, QAccessible::ObjectShow);
      break;
    case Change::MenuHighlighted:
      if (change.first >= 0 && change.first < m_menu->childCount()) Send(MenuItemFor(change.first), QAccessible::Focus);
      break;
    case Change::MenuClosed:
      Send(m_menu, QAccessible::ObjectHide);
      Send(m_menu, QAccessible::PopupMenuEnd);
      break;
    case Change::MessageBoxShown:
      Send(InterfaceFor(window), QAccessible::Alert);
      break;
    case Change::FocusMoved:  // told once for all the moves since the last flush, by Flush
    case Change::WindowActivated:
    case Change::WindowMoved:
    case Change::Scrolled:
    case Change::ScreenChanged:
      break;
  }
}

void AccessibilityBridge::RaiseTextChange(HWND window) {
  QAccessibleInterface* target = InterfaceFor(window);
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(window);
  // Without an edit field the text serves as the control's name, and there is no caret position or
  // piece of text to tell.
  if (!combo || !combo->edit) {
    Send(target, QAccessible::NameChanged);
    return;
  }
  QAccessibleInterface* edit = EditFieldOf(window);
  QString now = ModelText(combo->edit->text);
  QString before = m_editTexts[window];
  m_editTexts[window] = now;
  // What changed lies between the longest common start and the longest common end.
  qsizetype start = 0;
  while (start < before.size() && start < now.size() && before[start] == now[start]) ++start;
  // The limits keep the common end from overlapping the common start. From "11" to "111" the start
  // takes 2 characters, so the end stays 0 and one "1" is inserted at 2; without them the same
  // characters would count twice and the lengths go negative.
  qsizetype end = 0;
  while (end < before.size() - start && end < now.size() - start &&
         before[before.size() - 1 - end] == now[now.size() - 1 - end])
    ++end;
  QString removed = before.mid(start, before.size() - start - end);
  QString inserted = now.mid(start, now.size() - start - end);
  int position = static_cast<int>(start);
  if (removed.isEmpty() && inserted.isEmpty()) return;
  if (removed.isEmpty()) Send(QAccessibleTextInsertEvent(edit, position, inserted));
  else if (inserted.isEmpty()) Send(QAccessibleTextRemoveEvent(edit, position, removed));
  else Send(QAccessibleTextUpdateEvent(edit, position, removed, inserted));
}

void AccessibilityBridge::RaiseChildrenChanged(HWND control) {
  QAccessibleInterface* target = InterfaceFor(control);
  if (!target) return;
  // A reorder makes the desktop name every child again; a long list names its last line instead,
  // which tells its new length at the cost of one line.
  int children = target->childCount();
  if (view::ReadListBox(control) && children > kMostItemEvents)
    Send(ItemFor(control, children - 1), QAccessible::ObjectCreated);
  else
    Send(target, QAccessible::ObjectReorder);
}

void AccessibilityBridge::RaiseStateChanges(HWND window, QAccessibleInterface* target) {
  // One change of the model may change several states (a list dropped is expanded and no longer
  // collapsed); each is raised as itself, since a client reads one state from each event.
  QAccessible::State now = target->state();
  // A window not recorded yet gets `now` as its told state and so reports nothing. `told` is a
  // reference into the map, so the difference must be taken before it is overwritten.
  QAccessible::State& told = m_states.try_emplace(window, now).first->second;
  StateBits changed = (BitsOf(told) ^ BitsOf(now)) & ~ReportedElsewhere();
  told = now;
  // The shift turns `bit` into 0 after the top flag, and clearing reported flags ends the loop
  // early. An event names only the flag that changed; its new value is read from the target.
  for (StateBits bit = 1; bit != 0 && changed != 0; bit <<= 1) {
    if (!(changed & bit)) continue;
    changed &= ~bit;
    Send(QAccessibleStateChangeEvent(target, StateOf(bit)));
  }
}

void AccessibilityBridge::RaiseSelectionChanges(HWND list) {
  std::optional<view::ListBoxView> shown = view::ReadListBox(list);
  SelectionTold& told = m_selections[list];
  SelectionTold now;
  // Above the limit the lines are not collected, and `lines` stays empty with `many` set. The flag
  // is stored, so the next change also goes out as one event for the list.
  now.many = shown->items->SelectedCount() > kMostItemEvents;
  if (!now.many) now.lines = shown->items->SelectedIndices(kMostItemEvents);
  if (told.many || now.many) {
    // Too many lines to name one by one, now or in what was told: the list says it changed.
    Send(InterfaceFor(list), QAccessible::SelectionWithin);
  } else {
    // The lines that left the selection or joined it; the others say nothing.
    std::vector<int> changed;
    std::set_symmetric_difference(told.lines.begin(), told.lines.end(), now.lines.begin(), now.lines.end(),
                                  std::back_inserter(changed));
    for (int index : changed) {
      // A line that left the selection may no longer exist in the list.
      if (shown->items->IsValid(index)) Send(ItemFor(list, index), QAccessible::Selection);
    }
  }
  told = std::move(now);
}

void AccessibilityBridge::ShiftSelection(HWND list, int from, int by) {
  auto found = m_selections.find(list);
  if (found == m_selections.end() || found->second.many) return;
  std::vector<int>& lines = found->second.lines;
  // Lines removed leave the selection with their lines; the later ones move up or down.
  if (by < 0) std::erase_if(lines, [&](int line) { return line >= from && line < from - by; });
  for (int& line : lines) {
    if (line >= from) line += by;
  }
}

void AccessibilityBridge::RaiseItemsAdded(HWND list, int first, int last) {
  // Objects from `first` on were made for lines that have now moved down. They must go before
  // ItemFor runs, or it would return the old ones.
  ForgetItems(list, first);
  if (last - first + 1 > kMostItemEvents) {
    RaiseChildrenChanged(list);
  } else {
    for (int index = first; index <= last; ++index) Send(ItemFor(list, index), QAccessible::ObjectCreated);
  }
  // Just the last line is announced, whichever way the additions were told.
  Announce(list, last);
}

void AccessibilityBridge::Announce(HWND list, int index) {
  std::optional<view::ListBoxView> shown = view::ReadListBox(list);
  if (!shown || !shown->items || !shown->items->IsValid(index)) return;
  HWND topLevel = platform::WindowSystem::the().TopLevelOf(list);
  // This is taken before Set replaces the old top level. In another window the single announcement
  // object is new to clients, so it is introduced with ObjectCreated before its name is told.
  bool moved = m_announcement->TopLevel() != topLevel;
  m_announcement->Set(topLevel, ModelText((*shown->items)[index].text), ToQRect(shown->rect));
  if (moved) Send(m_announcement, QAccessible::ObjectCreated);
  Send(m_announcement, QAccessible::NameChanged);
  Send(m_announcement, QAccessible::ObjectShow);
}

void AccessibilityBridge::ForgetItems(HWND list, int from) { DeleteAll(m_items.Forget(list, from)); }

// Clears everything kept under this handle; a further map keyed by window needs its entry erased
// here as well. Each interface is deleted while its id can still be read from the entry.
void AccessibilityBridge::ForgetWindow(HWND window) {
  if (auto found = m_controls.find(window); found != m_controls.end()) {
    QAccessible::deleteAccessibleInterface(found->second);
    m_controls.erase(found);
  }
  if (auto found = m_editFields.find(window); found != m_editFields.end()) {
    QAccessible::deleteAccessibleInterface(found->second);
    m_editFields.erase(found);
  }
  ForgetItems(window, 0);
  m_editTexts.erase(window);
  m_states.erase(window);
  m_selections.erase(window);
  // The announcement lives as long as the bridge, so it is emptied, not deleted. With top level 0,
  // the next line announced in a window counts as moved and introduces the object again.
  if (m_announcement->TopLevel() == window) m_announcement->Set(0, {}, {});
}

}  // namespace desktop
