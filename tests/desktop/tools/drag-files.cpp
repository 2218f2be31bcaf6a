// A drag source for the drop tests, as a file manager is one: drag-files X Y FILE...
// Shows a small window at X, Y; a press of the left button in it starts dragging the files (as
// text/uri-list), and the program prints "copied" or "refused" when the drag ends.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> urls) : QWidget(nullptr, Qt::ToolTip), m_urls(std::move(urls)) {
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::darkGreen));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    data->setUrls(m_urls);
    QDrag drag(this);
    drag.setMimeData(data);
    Qt::DropAction action = drag.exec(Qt::CopyAction);
    std::puts(action == Qt::CopyAction ? "copied" : "refused");
    std::fflush(stdout);
    QApplication::quit();
  }

 private:
  QList<QUrl> m_urls;
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 4) {
    std::fputs("usage: drag-files X Y FILE...\n", stderr);
    return 2;
  }
  QList<QUrl> urls;
  for (int i = 3; i < argc; ++i) {
    QString path = QString::fromLocal8Bit(argv[i]);
    urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  }
  DragSource source(urls);
  source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), 40, 40);
  source.show();
  std::puts("ready");
  std::fflush(stdout);
  return application.exec();
}
