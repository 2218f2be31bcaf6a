#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>

#include "frontends/desktop/accessibility/AccessibleControl.h"

// One small class per kind of control, each answering its role, name, state and value from the
// model's view.
namespace desktop {

// A push button, named by its text; the default button says so. Its press action clicks it.
class AccessibleButton final : public AccessibleControl, public QAccessibleActionInterface {
 public:
  using AccessibleControl::AccessibleControl;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  QString Name() const override;
};

// A static: a text, an icon or a rule.
class AccessibleLabel final : public AccessibleControl {
 public:
  using AccessibleControl::AccessibleControl;
  QAccessible::Role role() const override;

 protected:
  QString Name() const override;
};

// A combo box, named by its label; its value is the text it shows. A drop-down combo box has its
// edit field as its one child; a drop-down list shows its chosen item as read-only text.
class AccessibleComboBox final : public AccessibleControl, public QAccessibleTextInterface {
 public:
  using AccessibleControl::AccessibleControl;
  QAccessible::Role role() const override { return QAccessible::ComboBox; }
  QAccessible::State state() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The text interface of a drop-down list: the chosen item, which the user cannot edit.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override;
  using AccessibleControl::text;
  int characterCount() const override { return static_cast<int>(Value().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override;

 protected:
  QString Name() const override { return LabelBefore(); }
  QString Value() const override;
};

// The edit field of a drop-down combo box: its text, caret and selection, in characters. Its text
// can be set and edited, as by typing.
class AccessibleEditField final : public AccessibleControl,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  using AccessibleControl::AccessibleControl;
  QAccessible::Role role() const override { return QAccessible::EditableText; }
  QAccessible::State state() const override;
  QAccessibleInterface* parent() const override;
  QRect rect() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The text interface; the model keeps the caret and the selection, so setting them does nothing.
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override;
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override;
  using AccessibleControl::text;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override;

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override;

 protected:
  QString Name() const override;
  QString Value() const override;
};

// A list box, named by its label; its lines are its children.
class AccessibleListBox final : public AccessibleControl {
 public:
  using AccessibleControl::AccessibleControl;
  QAccessible::Role role() const override { return QAccessible::List; }
  QAccessible::State state() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;

 protected:
  QString Name() const override { return LabelBefore(); }
};

// One line of a list box: its text, whether it is selected and whether it has the list's caret.
class AccessibleListItem final : public AccessibleModelObject {
 public:
  AccessibleListItem(AccessibilityBridge& bridge, HWND list, int index) : m_bridge(bridge), m_list(list), m_index(index) {}
  HWND List() const { return m_list; }
  int Index() const { return m_index; }

  bool isValid() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

 private:
  AccessibilityBridge& m_bridge;
  HWND m_list;
  int m_index;
};

}  // namespace desktop
