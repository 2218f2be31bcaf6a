// The desktop's window for the model's: where it is, and what its frame, mouse and keyboard give.
#include <QCloseEvent>
#include <QtTest>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/window/ScreenWatch.h"
#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"
#include "resources/ResourceIds.h"
#include "tests/desktop/EventText.h"
#include "tests/desktop/ModelOnDesktop.h"

namespace {

// Takes one event off the queue and writes it as text. The count is checked first because the
// result of NextEvent is dereferenced. Frame commands are written in hexadecimal, the base the
// tests use for the SC_ values they expect.
QString Next(desktop::DesktopInput& input) {
  if (input.PendingCount() == 0) return QStringLiteral("nothing");
  platform::InputEvent event = *input.NextEvent();
  if (const auto* command = std::get_if<platform::FrameCommand>(&event)) return "frame:" + QString::number(command->command, 16);
  return EventText(event);
}

// Empties the queue, so a following check sees only newer events. With nothing pending it gives an
// empty string, where Next gives "nothing".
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
    // Qt's geometry() leaves out the window's frame, so it is compared with the model's client
    // rectangle and not its outer one.
    QCOMPARE(model.Window().geometry(), QRect(client.left, client.top, RectWidth(client), RectHeight(client)));
    QCOMPARE(model.Window().windowTitle(), QString("Reckoner"));
    QVERIFY(model.Window().isVisible());
    // The model moves the window: the desktop's follows.
    MoveWindow(model.Dialog(), 40, 30, RectWidth(client), RectHeight(client), TRUE);
    // The desktop's window is compared only after Sync, which carries the model's new position
    // over.
    model.Sync();
    QCOMPARE(model.Window().geometry().topLeft(), QPoint(40, 30));
  }

  void frameButtonsAreSystemCommands() {
    ModelOnDesktop model;
    QCloseEvent close;
    QApplication::sendEvent(&model.Window(), &close);
    // The close is refused on the Qt side and queued as a command, so the window stays until the
    // model decides.
    QVERIFY(!close.isAccepted());
    QCOMPARE(Next(model.Input()), QString("frame:%1").arg(SC_CLOSE, 0, 16));
    model.Window().showMinimized();
    QCOMPARE(AllPending(model.Input()), QString("frame:%1").arg(SC_MINIMIZE, 0, 16));
  }

  void rightClickOnTheBackgroundOpensTheSystemMenu() {
    ModelOnDesktop model;
    // The point (2,2) lies on the dialog's background, clear of the controls.
    QTest::mouseClick(&model.Window(), Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(AllPending(model.Input()), QString("frame:%1").arg(SC_MOUSEMENU, 0, 16));
    // On a control the click is the model's.
    RECT list = platform::view::ReadWindow(model.Item(IDC_RESULTS))->rect;
    // The middle of the list is in the model's coordinates. Local turns it into the window's for
    // the click, and the events must come back with the model's numbers.
    POINT middle{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
    QTest::mouseClick(&model.Window(), Qt::RightButton, {}, model.Local(middle));
    QString at = QString("(%1,%2)").arg(middle.x).arg(middle.y);
    QCOMPARE(AllPending(model.Input()), "press:R" + at + " release:R" + at);
  }

  void aPressOnADrawnScrollBarPartIsThePressOfTheModelsSamePart_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("lands");
    QTest::newRow("up-arrow") << int(Qt::Vertical) << int(QStyle::SC_ScrollBarSubLine) << "back-arrow";
    QTest::newRow("down-arrow") << int(Qt::Vertical) << int(QStyle::SC_ScrollBarAddLine) << "forward-arrow";
    QTest::newRow("above-the-handle") << int(Qt::Vertical) << int(QStyle::SC_ScrollBarSubPage) << "back-half";
    QTest::newRow("below-the-handle") << int(Qt::Vertical) << int(QStyle::SC_ScrollBarAddPage) << "forward-half";
    // Holding the handle gives the model no press at all.
    QTest::newRow("handle") << int(Qt::Vertical) << int(QStyle::SC_ScrollBarSlider) << "nowhere";
    // The model's sideways arrows are one digit wide, the drawn ones are the style's.
    QTest::newRow("right-arrow") << int(Qt::Horizontal) << int(QStyle::SC_ScrollBarAddLine) << "forward-arrow";
    QTest::newRow("left-arrow") << int(Qt::Horizontal) << int(QStyle::SC_ScrollBarSubLine) << "back-arrow";
  }

  // Presses each part where the style draws it and checks which part of the model's bar the
  // reported point falls in. The two layouts differ in size, so passing the point on unchanged
  // could hit another part.
  void aPressOnADrawnScrollBarPartIsThePressOfTheModelsSamePart() {
    QFETCH(int, orientation);
    QFETCH(int, part);
    QFETCH(QString, lands);
    ModelOnDesktop model;
    HWND results = model.Item(IDC_RESULTS);
    // 60 lines and an extent of 2000 make the list longer and wider than its view, so that it has
    // both bars, which are dereferenced below.
    for (int line = 0; line < 60; ++line) model.AddResult("1+1 = 2, a line longer than the list is wide, and then some");
    SendMessage(results, LB_SETHORIZONTALEXTENT, 2000, 0);
    SendMessage(results, LB_SETTOPINDEX, 25, 0);
    for (int step = 0; step < 40; ++step) SendMessage(results, WM_KEYDOWN, VK_RIGHT, 0);
    auto list = *platform::view::ReadListBox(results);
    bool vertical = orientation == Qt::Vertical;
    const platform::view::ScrollBarView& bar = vertical ? *list.vertical : *list.horizontal;
    // The visible amount is in each bar's own unit: rows for the upright one, pixels for the
    // sideways one.
    QStyleOptionSlider option = desktop::ScrollBarOption(bar, Qt::Orientation(orientation),
                                                         vertical ? list.rows : RectWidth(list.itemsRect), true,
                                                         QStyle::SC_None, model.Window());
    QRect drawn = model.Window().style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SubControl(part),
                                                         &model.Window());
    QVERIFY(!drawn.isEmpty());
    // Near the part's far edge, where a drawn arrow and the model's narrower one part ways.
    QPoint inBar = vertical ? QPoint(drawn.center().x(), part == QStyle::SC_ScrollBarSubLine ? drawn.bottom() - 1 : drawn.top() + 1)
                            : QPoint(part == QStyle::SC_ScrollBarSubLine ? drawn.right() - 1 : drawn.left() + 1, drawn.center().y());
    QPoint at = model.Local({bar.bar.left + inBar.x(), bar.bar.top + inBar.y()});
    QImage before = model.Shot();
    QTest::mousePress(&model.Window(), Qt::LeftButton, {}, at);
    // Read before the release, so the text holds the press alone. The release comes before the
    // checks, since a failing check leaves the function and would leave the button down.
    QString events = AllPending(model.Input());
    QImage held = model.Shot();
    QTest::mouseRelease(&model.Window(), Qt::LeftButton, {}, at);
    AllPending(model.Input());
    // The style draws its arrows and its handle sunken while held; the track it may not.
    if (part != QStyle::SC_ScrollBarSubPage && part != QStyle::SC_ScrollBarAddPage)
      QVERIFY2(held != before, "the part is drawn held while the button is down");
    if (lands == "nowhere") {
      QCOMPARE(events, QString());
      return;
    }
    // The pattern covers the whole text, so a second event would fail the match. The two captures
    // are the model's coordinates.
    QRegularExpressionMatch press = QRegularExpression("^press:L\\((-?\\d+),(-?\\d+)\\)$").match(events);
    QVERIFY2(press.hasMatch(), qPrintable(events));
    POINT point{press.captured(1).toInt(), press.captured(2).toInt()};
    int along = vertical ? point.y : point.x;
    // The model divides its bar at the middle, whatever the handle's place. With edges 0 and 101
    // the middle is 50, so 49 is in the back half and 50 in the forward half.
    int middle = vertical ? (bar.bar.top + bar.bar.bottom) / 2 : (bar.bar.left + bar.bar.right) / 2;
    if (lands == "back-arrow") QVERIFY(PtInRect(bar.backArrow, point));
    if (lands == "forward-arrow") QVERIFY(PtInRect(bar.forwardArrow, point));
    if (lands == "back-half") QVERIFY(PtInRect(bar.bar, point) && !PtInRect(bar.backArrow, point) && along < middle);
    if (lands == "forward-half") QVERIFY(PtInRect(bar.bar, point) && !PtInRect(bar.forwardArrow, point) && along >= middle);
  }

  void mouseOnTheEditTextLandsOnTheCharacterDrawnThere() {
    ModelOnDesktop model;
    auto combo = platform::view::ReadComboBox(model.Item(IDC_EXPRESSION));
    int inset = desktop::EditTextInset(*combo, model.Window());
    // With an inset of 0 the drawn and the model's text would start at the same point, and the
    // test would prove nothing.
    QVERIFY(inset > 0);
    QPoint drawnStart = model.Local({combo->edit->rect.left + inset, combo->edit->rect.top + 2});
    QTest::mousePress(&model.Window(), Qt::LeftButton, {}, drawnStart);
    // The inset is taken off again: a press on the first drawn character, at left + inset, is
    // reported at left, with its height unchanged.
    QCOMPARE(AllPending(model.Input()),
             QString("press:L(%1,%2)").arg(combo->edit->rect.left).arg(combo->edit->rect.top + 2));
    QTest::mouseRelease(&model.Window(), Qt::LeftButton, {}, drawnStart);
  }

  void tabAndEveryKeyGoToTheModel() {
    ModelOnDesktop model;
    QTest::keyClick(&model.Window(), Qt::Key_Tab);
    QTest::keyClick(&model.Window(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Key codes are in hexadecimal, 10 being Shift. Qt sends Shift+Tab as a key of its own,
    // Backtab, but the model must get a plain Tab, 9, between Shift down and Shift up. Qt must not
    // use either for moving its own focus.
    QCOMPARE(AllPending(model.Input()), QString("down:9/x9 up:9 down:10 down:9/x9 up:9 up:10"));
  }

  void keysHeldWhenTheKeyboardGoesAreReleased() {
    ModelOnDesktop model;
    QTest::keyPress(&model.Window(), Qt::Key_Control);
    QFocusEvent out(QEvent::FocusOut);
    // No key release is sent, yet the expected text has "up:11", Control let go. Without it the
    // model would go on taking Control as held after the window lost the keyboard.
    QApplication::sendEvent(&model.Window(), &out);
    QCOMPARE(AllPending(model.Input()), QString("down:11 up:11"));
  }

  // Only the input and the watch are needed here, no calculator window. The font is doubled and
  // put back before any check, so a failed check does not leave the large font to later tests.
  // Both changes wait in the queue as two events, in order.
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
    // Dialog base units follow the font, so they grow in both directions, while the screen's size
    // stays as it was.
    QVERIFY(change.metrics.dialogBaseUnits.cx > before.dialogBaseUnits.cx);
    QVERIFY(change.metrics.dialogBaseUnits.cy > before.dialogBaseUnits.cy);
    QCOMPARE(change.metrics.screen, before.screen);
    // The larger font's measure, which stays alive after the font that came back.
    QVERIFY(change.measurer->LineHeight({}) > screen.Measurer()->LineHeight({}));
    // The second event brings back the units from before the first, which shows that each event
    // keeps the metrics of its own moment.
    QCOMPARE(std::get<platform::ScreenChange>(*input.NextEvent()).metrics.dialogBaseUnits, before.dialogBaseUnits);
  }

  void hiddenAndDestroyedWindowsLeaveTheDesktop() {
    ModelOnDesktop model;
    ShowWindow(model.Dialog(), SW_HIDE);
    model.Sync();
    // A hidden window is still there for the model, so its desktop window is only made invisible.
    // Once the model's is destroyed, the lookup below must find none.
    QVERIFY(!model.Window().isVisible());
    DestroyWindow(model.Dialog());
    model.Sync();
    QVERIFY(model.Input().Windows().WindowFor(model.Dialog()) == nullptr);
  }
};

QTEST_MAIN(DesktopWindowTest)
#include "DesktopWindowTest.moc"
