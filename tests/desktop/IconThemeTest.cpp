// The icon theme's pictures written from the program's icon: every size a desktop asks for, each
// pixel of the pixel art a sharp square, never a blurred scaling.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "frontends/desktop/paint/Pictures.h"
#include "resources/Images.h"
#include "resources/ResourceIds.h"

namespace {

// Looks the picture up by its width alone. When no picture has that width the caller gets a null
// image, held in a static so that the returned reference stays valid.
const QImage& SourceImage(int width) {
  const resources::Icon* icon = resources::FindIcon(IDI_CALCULATOR);
  for (const resources::Image& image : icon->images) {
    if (image.width == width) return desktop::ImageOf(&image);
  }
  static const QImage none;
  return none;
}

// Two fully transparent pixels match whatever their colour channels hold; otherwise alpha and
// colour must be equal.
bool SamePixel(QRgb a, QRgb b) { return (qAlpha(a) == 0 && qAlpha(b) == 0) || a == b; }

}  // namespace

class IconThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    // Runs the icon writer once for all rows. A non-zero exit, a crash or a failed start fails
    // here, and Qt Test then skips the rows.
    QCOMPARE(QProcess::execute(QStringLiteral(WRITE_ICONS), {m_folder.path(), QStringLiteral("app.id")}), 0);
  }

  void eachSizeIsAPictureScaledByAWholeFactorOrFramed_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("source");  // the icon's picture it is drawn from
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("margin");  // transparent pixels around the picture
    // In each row size = source * factor + 2 * margin: 22 = 16 * 1 + 2 * 3.
    QTest::newRow("16") << 16 << 16 << 1 << 0;
    QTest::newRow("22") << 22 << 16 << 1 << 3;
    QTest::newRow("24") << 24 << 16 << 1 << 4;
    QTest::newRow("32") << 32 << 32 << 1 << 0;
    // Drawn from the 16 pixel picture because 48 is no whole multiple of 32.
    QTest::newRow("48") << 48 << 16 << 3 << 0;
    QTest::newRow("64") << 64 << 32 << 2 << 0;
    QTest::newRow("96") << 96 << 32 << 3 << 0;
    QTest::newRow("128") << 128 << 32 << 4 << 0;
    QTest::newRow("256") << 256 << 32 << 8 << 0;
  }

  void eachSizeIsAPictureScaledByAWholeFactorOrFramed() {
    QFETCH(int, size);
    QFETCH(int, source);
    QFETCH(int, factor);
    QFETCH(int, margin);
    QImage written(QStringLiteral("%1/%2x%2/apps/app.id.png").arg(m_folder.path()).arg(size));
    QCOMPARE(written.size(), QSize(size, size));
    written = written.convertToFormat(QImage::Format_ARGB32);
    QImage picture = SourceImage(source).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!picture.isNull());
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        int px = (x - margin) / factor, py = (y - margin) / factor;
        // The comparison with margin is needed beside the one on px, since integer division rounds
        // towards zero: -1 / 3 is 0 and would count as inside. For size 22, x = 3 gives px 0, x =
        // 18 gives 15, and x = 19 gives 16, which is outside again.
        bool inside = x >= margin && y >= margin && px < picture.width() && py < picture.height();
        QRgb expected = inside ? picture.pixel(px, py) : qRgba(0, 0, 0, 0);
        if (!SamePixel(written.pixel(x, y), expected))
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs from the picture's").arg(x).arg(y)));
      }
    }
  }

 private:
  QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(IconThemeTest)
#include "IconThemeTest.moc"
