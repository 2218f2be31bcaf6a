// The clipboard's text between the model's line ends and the desktop's.
#include <QtTest>

#include "frontends/desktop/clipboard/ClipboardText.h"

class ClipboardTextTest : public QObject {
  Q_OBJECT

 private slots:
  void toDesktop_data() {
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<QByteArray>("desktopText");
    // Only the pair CR LF becomes LF. A CR without an LF after it stays, also at the very end,
    // where there is no next character to look at.
    QTest::newRow("lines") << QByteArray("1+1 = 2\r\n;note\r\n") << QByteArray("1+1 = 2\n;note\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("lone-cr-kept") << QByteArray("a\rb") << QByteArray("a\rb");
    QTest::newRow("cr-at-end") << QByteArray("a\r") << QByteArray("a\r");
    QTest::newRow("utf8") << QByteArray("\xc3\xa4 = 1\r\n") << QByteArray("\xc3\xa4 = 1\n");
  }

  void toDesktop() {
    QFETCH(QByteArray, modelText);
    QFETCH(QByteArray, desktopText);
    QCOMPARE(QByteArray::fromStdString(desktop::DesktopTextOf(modelText.toStdString())), desktopText);
  }

  void toModel_data() {
    QTest::addColumn<QByteArray>("desktopText");
    QTest::addColumn<QByteArray>("modelText");
    // The other way, an LF, a CR LF and a lone CR each become one CR LF, so text that already has
    // the model's line ends is not doubled.
    QTest::newRow("lf") << QByteArray("2+3\n4\n") << QByteArray("2+3\r\n4\r\n");
    QTest::newRow("crlf-kept") << QByteArray("2+3\r\n4") << QByteArray("2+3\r\n4");
    QTest::newRow("lone-cr") << QByteArray("2\r3") << QByteArray("2\r\n3");
    // The length 8 is given because a QByteArray made from the bare literal would stop at the
    // zero, and the row would not test the cut.
    QTest::newRow("cut-at-zero") << QByteArray("2+3\0junk", 8) << QByteArray("2+3");
    QTest::newRow("no-line-end") << QByteArray("2*SIN(30)") << QByteArray("2*SIN(30)");
  }

  void toModel() {
    QFETCH(QByteArray, desktopText);
    QFETCH(QByteArray, modelText);
    // Pointer and size are passed together for the same reason: the zero must reach ModelTextOf.
    QCOMPARE(QByteArray::fromStdString(desktop::ModelTextOf(std::string_view(desktopText.constData(), desktopText.size()))),
             modelText);
  }
};

QTEST_GUILESS_MAIN(ClipboardTextTest)
#include "ClipboardTextTest.moc"
