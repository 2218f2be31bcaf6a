#pragma once

#include <QAccessibleInterface>

namespace desktop {

// An accessible object with no children, no object of Qt's behind it and no text to set: what the
// model's controls, list lines, menu items and announcements all are to the desktop.
class AccessibleLeaf : public QAccessibleInterface {
 public:
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace desktop
