// The desktop's window for the model's: where it is, and what its frame, mouse and keyboard give.
#include <QCloseEvent>
#include <QtTest>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/window/ScreenWatch.h"
#include "platform/core/Messages.h"
#include "platform/core/VirtualKeys.h"
#include "resources/ResourceIds.h"
#include "tests/desktop/EventText.h"
#include "tests/desktop/ModelOnDesktop.h"

namespace {

QString Next(desktop::DesktopInput& input) {
  if (input.PendingCount() == 0) return QStringLiteral("nothing");
  platform::InputEvent event = *input.NextEvent();
  if (const auto* command = std::get_if<platform::FrameCommand>(&event)) return "frame:" + QString::number(command->command, 16);
  return EventText(event);
}

QString AllPending(desktop::DesktopInput& input) {
  QStringList events;
  while (input.PendingCount() > 0) events << Next(input);
  return events.join(' ');
}

}  // namespace

class DesktopWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowStandsWhereTheModelHasItsClientArea() {
    ModelOnDesktop model;
    RECT client = platform::view::ReadWindow(model.Dialog())->client;
    QCOMPARE(model.Window().geometry(), QRect(client.left, client.top, RectWidth(client), RectHeight(client)));
    QCOMPARE(model.Window().windowTitle(), QString("Reckoner"));
    QVERIFY(model.Window().isVisible());
    // The model moves the window: the desktop's follows.
    MoveWindow(model.Dialog(), 40, 30, RectWidth(client), RectHeight(client), TRUE);
    model.Sync();
    QCOMPARE(model.Window().geometry().topLeft(), QPoint(40, 30));
  }

  void frameButtonsAreSystemCommands() {
    ModelOnDesktop model;
    QCloseEvent close;
    QApplication::sendEvent(&model.Window(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(Next(model.Input()), QString("frame:%1").arg(SC_CLOSE, 0, 16));
    model.Window().showMinimized();
    QCOMPARE(AllPending(model.Input()), QString("frame:%1").arg(SC_MINIMIZE, 0, 16));
  }

  void rightClickOnTheBackgroundOpensTheSystemMenu() {
    ModelOnDesktop model;
    QTest::mouseClick(&model.Window(), Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(AllPending(model.Input()), QString("frame:%1").arg(SC_MOUSEMENU, 0, 16));
    // On a control the click is the model's.
    RECT list = platform::view::ReadWindow(model.Item(IDC_RESULTS))->rect;
    POINT middle{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
    QTest::mouseClick(&model.Window(), Qt::RightButton, {}, model.Local(middle));
    QString at = QString("(%1,%2)").arg(middle.x).arg(middle.y);
    QCOMPARE(AllPending(model.Input()), "press:R" + at + " release:R" + at);
  }

  void mouseOnTheEditTextLandsOnTheCharacterDrawnThere() {
    ModelOnDesktop model;
    auto combo = platform::view::ReadComboBox(model.Item(IDC_EXPRESSION));
    int inset = desktop::EditTextInset(*combo, model.Window());
    QVERIFY(inset > 0);
    QPoint drawnStart = model.Local({combo->edit->rect.left + inset, combo->edit->rect.top + 2});
    QTest::mousePress(&model.Window(), Qt::LeftButton, {}, drawnStart);
    QCOMPARE(AllPending(model.Input()),
             QString("press:L(%1,%2)").arg(combo->edit->rect.left).arg(combo->edit->rect.top + 2));
    QTest::mouseRelease(&model.Window(), Qt::LeftButton, {}, drawnStart);
  }

  void tabAndEveryKeyGoToTheModel() {
    ModelOnDesktop model;
    QTest::keyClick(&model.Window(), Qt::Key_Tab);
    QTest::keyClick(&model.Window(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(AllPending(model.Input()), QString("down:9/x9 up:9 down:10 down:9/x9 up:9 up:10"));
  }

  void keysHeldWhenTheKeyboardGoesAreReleased() {
    ModelOnDesktop model;
    QTest::keyPress(&model.Window(), Qt::Key_Control);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&model.Window(), &out);
    QCOMPARE(AllPending(model.Input()), QString("down:11 up:11"));
  }

  void aNewDesktopFontIsANewScreenForTheModel() {
    desktop::DesktopInput input;
    desktop::ScreenWatch screen(input);
    platform::DeviceMetrics before = screen.Metrics();
    QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 2);
    QApplication::setFont(larger);
    QApplication::setFont(font);
    QCOMPARE(input.PendingCount(), std::size_t{2});
    auto change = std::get<platform::ScreenChange>(*input.NextEvent());
    QVERIFY(change.measurer != nullptr);
    QVERIFY(change.metrics.dialogBaseUnits.cx > before.dialogBaseUnits.cx);
    QVERIFY(change.metrics.dialogBaseUnits.cy > before.dialogBaseUnits.cy);
    QCOMPARE(change.metrics.screen, before.screen);
    // The larger font's measure, which stays alive after the font that came back.
    QVERIFY(change.measurer->LineHeight({}) > screen.Measurer()->LineHeight({}));
    QCOMPARE(std::get<platform::ScreenChange>(*input.NextEvent()).metrics.dialogBaseUnits, before.dialogBaseUnits);
  }

  void hiddenAndDestroyedWindowsLeaveTheDesktop() {
    ModelOnDesktop model;
    ShowWindow(model.Dialog(), SW_HIDE);
    model.Sync();
    QVERIFY(!model.Window().isVisible());
    DestroyWindow(model.Dialog());
    model.Sync();
    QVERIFY(model.Input().Windows().WindowFor(model.Dialog()) == nullptr);
  }
};

QTEST_MAIN(DesktopWindowTest)
#include "DesktopWindowTest.moc"
