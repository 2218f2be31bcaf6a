// Writes the program's icon for the desktop's icon theme: write-icons DIRECTORY
// makes DIRECTORY/<size>x<size>/apps/reckoner.png for each size the icon has.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "frontends/desktop/paint/Pictures.h"
#include "resources/Images.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write-icons DIRECTORY\n", stderr);
    return 2;
  }
  const resources::Icon* icon = resources::FindIcon(201);
  if (!icon) return 1;
  for (const resources::Image& image : icon->images) {
    QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(image.width);
    if (!QDir().mkpath(folder) || !desktop::ImageOf(&image).save(folder + QStringLiteral("/reckoner.png"), "PNG")) {
      std::fprintf(stderr, "write-icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
