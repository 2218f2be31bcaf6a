// Writes the program's icon for the desktop's icon theme: write-icons DIRECTORY NAME
// makes DIRECTORY/<size>x<size>/apps/NAME.png for each size a desktop asks for.
//
// The icon is pixel art in two sizes. A larger size is one of them scaled by a whole factor,
// each pixel a square of pixels, so that it stays as sharp as the picture it comes from; a size
// that no picture divides shows the largest picture that fits, whole, in its middle.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/RunReckoner.h"
#include "frontends/desktop/paint/Pictures.h"

namespace {

constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256};

QImage ThemeImage(const resources::Icon& icon, int size) {
  const resources::Image* divides = nullptr;
  const resources::Image* fits = nullptr;
  for (const resources::Image& image : icon.images) {
    if (image.width != image.height || image.width > size) continue;
    if (size % image.width == 0 && (!divides || image.width > divides->width)) divides = &image;
    if (!fits || image.width > fits->width) fits = &image;
  }
  if (divides) {
    return desktop::ImageOf(divides).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  QImage framed(size, size, QImage::Format_ARGB32);
  framed.fill(Qt::transparent);
  if (fits) {
    QPainter painter(&framed);
    painter.drawImage((size - fits->width) / 2, (size - fits->height) / 2, desktop::ImageOf(fits));
  }
  return framed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: write-icons DIRECTORY NAME\n", stderr);
    return 2;
  }
  HICON icon = ReckonerIcon();
  if (!icon || icon->images.empty()) return 1;
  QString name = QString::fromLocal8Bit(argv[2]);
  for (int size : kThemeSizes) {
    QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) || !ThemeImage(*icon, size).save(folder + '/' + name + ".png", "PNG")) {
      std::fprintf(stderr, "write-icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
