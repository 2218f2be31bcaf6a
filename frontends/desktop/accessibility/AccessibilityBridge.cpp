#include "frontends/desktop/accessibility/AccessibilityBridge.h"

#include <QWidget>
#include <QWindow>

#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/accessibility/AccessibleDialog.h"
#include "frontends/desktop/accessibility/AccessibleMenu.h"
#include "frontends/desktop/paint/PaintContext.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowSystem.h"

namespace desktop {
namespace {

namespace view = platform::view;

using platform::Change;

// Beyond this many changes between two flushes (a dropped file of many lines), the details are
// dropped: the lists say that their children changed, and the last line is announced.
constexpr std::size_t kMostChanges = 4096;
// A list that gains more lines at once says so with one event instead of one per line.
constexpr int kMostItemEvents = 64;

AccessibilityBridge* g_bridge = nullptr;

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (!g_bridge) return nullptr;
  if (auto* window = dynamic_cast<ModelWindow*>(object)) return new AccessibleDialog(*g_bridge, window);
  return nullptr;
}

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

void Send(QAccessibleInterface* target, QAccessible::Event type) {
  if (target) Send(QAccessibleEvent(target, type));
}

QAccessibleInterface* Registered(QAccessible::Id id) { return QAccessible::accessibleInterface(id); }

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
    : m_windows(windows), m_input(input) {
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
  platform::WindowSystem::the().RemoveChangeListener(m_listener);
  QAccessible::removeFactory(MakeInterface);
  g_bridge = nullptr;
  for (const auto& [window, id] : m_controls) QAccessible::deleteAccessibleInterface(id);
  for (const auto& [window, id] : m_editFields) QAccessible::deleteAccessibleInterface(id);
  for (const auto& [item, id] : m_items) QAccessible::deleteAccessibleInterface(id);
  for (QAccessible::Id id : m_menuItems) QAccessible::deleteAccessibleInterface(id);
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_menu));
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_announcement));
}

QWindow* AccessibilityBridge::WindowOf(HWND window) const {
  ModelWindow* desktop = m_windows.WindowFor(platform::WindowSystem::the().TopLevelOf(window));
  return desktop ? desktop->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibilityBridge::InterfaceFor(HWND handle) const {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  if (!window) return nullptr;
  if (window->parent == 0) {
    ModelWindow* desktop = m_windows.WindowFor(handle);
    return desktop ? QAccessible::queryAccessibleInterface(desktop) : nullptr;
  }
  auto& self = const_cast<AccessibilityBridge&>(*this);
  return Cached(m_controls, handle, [&]() -> QAccessibleInterface* {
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
    return new AccessibleLabel(self, handle);
  });
}

QAccessibleInterface* AccessibilityBridge::EditFieldOf(HWND comboBox) const {
  auto& self = const_cast<AccessibilityBridge&>(*this);
  return Cached(m_editFields, comboBox, [&] { return new AccessibleEditField(self, comboBox); });
}

QAccessibleInterface* AccessibilityBridge::ItemFor(HWND list, int index) const {
  auto& self = const_cast<AccessibilityBridge&>(*this);
  return Cached(m_items, std::make_pair(list, index), [&] { return new AccessibleListItem(self, list, index); });
}

QAccessibleInterface* AccessibilityBridge::MenuItemFor(int index) const {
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
  POINT middle{(window->rect.left + window->rect.right) / 2, (window->rect.top + window->rect.bottom) / 2};
  m_input.Pass(platform::MousePress{platform::MouseButton::Left, middle, platform::ClickCount::Single});
  m_input.Pass(platform::MouseRelease{platform::MouseButton::Left, middle});
}

void AccessibilityBridge::ReplaceText(HWND comboBox, int start, int end, const QString& text) {
  std::optional<view::ComboBoxView> combo = view::ReadComboBox(comboBox);
  if (!combo || !combo->edit || start < 0 || end < start) return;
  std::vector<platform::InputEvent> events;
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
  if (text.isEmpty() && end > start) {
    events.push_back(platform::KeyPress{VK_DELETE});
    events.push_back(platform::KeyRelease{VK_DELETE});
  }
  // Text, not commands: a line end or a tab set into the field must not press Enter or move on.
  for (char byte : text.toUtf8()) {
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
    return;
  }
  for (const platform::ChangeEvent& change : changes) Raise(change);
  if (overflowed) {
    for (const auto& [window, id] : m_controls) Send(Registered(id), QAccessible::ObjectReorder);
  }
}

void AccessibilityBridge::RaiseFocus() {
  HWND focus = platform::WindowSystem::the().Focus();
  if (QAccessible::isActive() && focus != 0) Send(FocusTarget(focus), QAccessible::Focus);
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
    case Change::FocusMoved:
      if (window != 0 && platform::WindowSystem::the().Focus() == window)
        Send(FocusTarget(window), QAccessible::Focus);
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
      if (view::ReadListBox(window)) RaiseItemsAdded(window, change.first, change.last);
      break;
    case Change::ItemsRemoved:
      ForgetItems(window, change.first < 0 ? 0 : change.first);
      Send(InterfaceFor(window), QAccessible::ObjectReorder);
      break;
    case Change::ItemsSelected:
      for (const auto& [item, id] : m_items) {
        bool inRange = change.first < 0 || (item.second >= change.first && item.second <= change.last);
        if (item.first == window && inRange) Send(Registered(id), QAccessible::Selection);
      }
      break;
    case Change::StateChanged:
      if (QAccessibleInterface* target = InterfaceFor(window)) {
        QAccessible::State changed;
        changed.disabled = true;
        Send(QAccessibleStateChangeEvent(target, changed));
      }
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

void AccessibilityBridge::RaiseItemsAdded(HWND list, int first, int last) {
  ForgetItems(list, first);
  QAccessibleInterface* target = InterfaceFor(list);
  if (last - first + 1 > kMostItemEvents) {
    Send(target, QAccessible::ObjectReorder);
  } else {
    for (int index = first; index <= last; ++index) Send(ItemFor(list, index), QAccessible::ObjectCreated);
  }
  Announce(list, last);
}

void AccessibilityBridge::Announce(HWND list, int index) {
  std::optional<view::ListBoxView> shown = view::ReadListBox(list);
  if (!shown || !shown->items || !shown->items->IsValid(index)) return;
  HWND topLevel = platform::WindowSystem::the().TopLevelOf(list);
  bool moved = m_announcement->TopLevel() != topLevel;
  m_announcement->Set(topLevel, ModelText((*shown->items)[index].text), ToQRect(shown->rect));
  if (moved) Send(m_announcement, QAccessible::ObjectCreated);
  Send(m_announcement, QAccessible::NameChanged);
  Send(m_announcement, QAccessible::ObjectShow);
}

void AccessibilityBridge::ForgetItems(HWND list, int from) {
  for (auto it = m_items.begin(); it != m_items.end();) {
    if (it->first.first == list && it->first.second >= from) {
      QAccessible::deleteAccessibleInterface(it->second);
      it = m_items.erase(it);
    } else {
      ++it;
    }
  }
}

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
  if (m_announcement->TopLevel() == window) m_announcement->Set(0, {}, {});
}

}  // namespace desktop
