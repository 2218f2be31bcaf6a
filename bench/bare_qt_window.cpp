// The yardstick of the desktop's start-up: a bare Qt window of the calculator's size that paints
// one push button with the style, and nothing else.
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = QRect(20, 190, 110, 28);
    button.text = QStringLiteral("Calculate");
    style()->drawControl(QStyle::CE_PushButton, &button, &painter, this);
  }
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  BareWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(467, 228);
  window.show();
  return application.exec();
}
