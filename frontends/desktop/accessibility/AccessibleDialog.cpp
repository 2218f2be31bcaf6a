/*
 * Presents a top-level model window as a dialog, on top of Qt's accessibility for its desktop
 * widget. Its children are the model's controls, then the menu and the announcement while they
 * belong to this window. The lookups by index, by object and by point share that one list, which
 * is built anew at each call, so an index holds only until the children change.
 */
#include "frontends/desktop/accessibility/AccessibleDialog.h"

#include <QStringList>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleAnnouncement.h"
#include "frontends/desktop/accessibility/AccessibleMenu.h"
#include "frontends/desktop/paint/PaintContext.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/view/View.h"

namespace desktop {

namespace view = platform::view;

AccessibleDialog::AccessibleDialog(AccessibilityBridge& bridge, ModelWindow* window)
    : QAccessibleWidget(window, QAccessible::Dialog), m_bridge(bridge), m_handle(window->Handle()) {}

QAccessible::Role AccessibleDialog::role() const {
  return view::ReadMessageBox(m_handle) ? QAccessible::AlertMessage : QAccessible::Dialog;
}

QString AccessibleDialog::text(QAccessible::Text kind) const {
  std::optional<view::WindowView> window = view::ReadWindow(m_handle);
  if (!window) return {};
  if (kind == QAccessible::Name) return ModelText(window->text);
  // Only a message box has a description: its lines joined by spaces, so that "Disk full." and
  // "Try again?" are read as "Disk full. Try again?".
  if (kind == QAccessible::Description) {
    if (std::optional<view::MessageBoxView> box = view::ReadMessageBox(m_handle)) {
      QStringList lines;
      for (const std::string& line : box->lines) lines << ModelText(line);
      return lines.join(' ');
    }
  }
  return {};
}

QAccessible::State AccessibleDialog::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (std::optional<view::WindowView> window = view::ReadWindow(m_handle)) {
    state.disabled = !window->enabled;
    // An owned window counts as modal, whether or not its owner is disabled at the moment.
    state.modal = window->owner != 0;
  }
  return state;
}

std::vector<QAccessibleInterface*> AccessibleDialog::Children() const {
  std::vector<QAccessibleInterface*> children;
  for (HWND child : view::Children(m_handle)) {
    // Controls without an accessible object are left out, so an index here can be lower than the
    // control's place among the model's children.
    if (QAccessibleInterface* control = m_bridge.InterfaceFor(child)) children.push_back(control);
  }
  if (m_bridge.MenuOwnedBy(m_handle)) children.push_back(m_bridge.Menu());
  if (m_bridge.Announcement()->TopLevel() == m_handle) children.push_back(m_bridge.Announcement());
  return children;
}

int AccessibleDialog::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* AccessibleDialog::child(int index) const {
  std::vector<QAccessibleInterface*> children = Children();
  return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)] : nullptr;
}

int AccessibleDialog::indexOfChild(const QAccessibleInterface* child) const {
  std::vector<QAccessibleInterface*> children = Children();
  auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* AccessibleDialog::childAt(int x, int y) const {
  std::vector<QAccessibleInterface*> children = Children();
  // Searched from the back, so that the menu is found before the controls it covers: with a button
  // at index 2 and the menu at index 5 both under the point, the menu is returned.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (!(*child)->state().invisible && (*child)->rect().contains(x, y)) return *child;
  }
  return nullptr;
}

QAccessibleInterface* AccessibleDialog::focusChild() const {
  // An open menu of this window comes before the model's focus, which may still be on a control.
  if (m_bridge.MenuOwnedBy(m_handle)) return m_bridge.Menu()->focusChild();
  HWND focus = platform::WindowSystem::the().Focus();
  // The model has one focus for all its windows, so a focus inside another top-level window is not
  // reported as this dialog's.
  if (focus == 0 || platform::WindowSystem::the().TopLevelOf(focus) != m_handle) return nullptr;
  return m_bridge.FocusTarget(focus);
}

}  // namespace desktop
