// The help on the desktop shows the document as it is laid out: lines as they stand, tables in
// their columns, a whole line in view.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "frontends/desktop/help/HelpWindow.h"
#include "platform/help/HelpDocument.h"

namespace {

constexpr DWORD kWindowTopic = 131572;

QPlainTextEdit* ShownHelp() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && text->isVisible()) return text;
  }
  return nullptr;
}

QTextLine FirstLineOf(QPlainTextEdit& edit, const QTextBlock& block) {
  // Asking for the block's place lays it out.
  edit.document()->documentLayout()->blockBoundingRect(block);
  return block.layout()->lineAt(0);
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theDocumentKeepsItsLinesAndColumns() {
    std::optional<HelpTopic> topic = ReadHelpTopic(HELP_DOCUMENT, kWindowTopic);
    QVERIFY(topic);
    desktop::HelpWindow help;
    QVERIFY(help.ShowTopic(0, HELP_DOCUMENT, *topic));
    QPlainTextEdit* edit = ShownHelp();
    QVERIFY(edit);

    // Each line of the document is one line on the screen, and a column of the document is one
    // place across the lines: the key tables keep their second column under itself.
    constexpr int kColumn = 20;
    std::optional<qreal> columnAt;
    int lines = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next(), ++lines) {
      QTextLine line = FirstLineOf(*edit, block);
      QCOMPARE(block.layout()->lineCount(), 1);
      if (block.length() <= kColumn) continue;
      qreal x = line.cursorToX(kColumn);
      if (!columnAt) columnAt = x;
      QVERIFY2(qAbs(x - *columnAt) < 0.5, qPrintable(block.text()));
    }
    QVERIFY(lines > 500);
    // The widest line is in view whole.
    QTRY_COMPARE(edit->horizontalScrollBar()->maximum(), 0);
  }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
