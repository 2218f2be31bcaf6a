#pragma once

#include <QAccessibleInterface>

namespace desktop {

// An accessible object answered from the window model: no object of Qt's is behind it and it
// takes no text to set. It has no children unless its kind has them (a combo box's list, a list
// box's lines). The model's controls, list lines, menu items and announcements are all such.
class AccessibleModelObject : public QAccessibleInterface {
 public:
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace desktop
