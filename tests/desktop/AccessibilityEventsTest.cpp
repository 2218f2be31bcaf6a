// The accessibility events the desktop raises for the model's changes: which object, which kind,
// which state, and how many, as a screen reader receives them.
#include <QtTest>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleItemCache.h"
#include "resources/ResourceIds.h"
#include "tests/desktop/ModelOnDesktop.h"

namespace {

// The flags a change of the model may touch, by the names a screen reader says.
const std::pair<const char*, bool (*)(const QAccessible::State&)> kStateNames[] = {
    {"disabled", [](const QAccessible::State& s) -> bool { return s.disabled; }},
    {"pressed", [](const QAccessible::State& s) -> bool { return s.pressed; }},
    {"default", [](const QAccessible::State& s) -> bool { return s.defaultButton; }},
    {"expanded", [](const QAccessible::State& s) -> bool { return s.expanded; }},
    {"collapsed", [](const QAccessible::State& s) -> bool { return s.collapsed; }},
    {"focused", [](const QAccessible::State& s) -> bool { return s.focused; }},
    {"invisible", [](const QAccessible::State& s) -> bool { return s.invisible; }},
    {"movable", [](const QAccessible::State& s) -> bool { return s.movable; }},
    {"modal", [](const QAccessible::State& s) -> bool { return s.modal; }},
};

// Joins the names of the flags that are set, in table order, so pressed and default together give
// "pressed+default". A state with none of the listed flags gives "other", which keeps an
// unexpected event visible in a failed comparison.
QString StateNames(const QAccessible::State& state) {
  QStringList names;
  for (const auto& [name, has] : kStateNames) {
    if (has(state)) names << name;
  }
  return names.isEmpty() ? QStringLiteral("other") : names.join('+');
}

// Every event raised, as "kind:detail@name of its object".
QStringList g_events;

// Qt calls this for accessibility events once initTestCase has installed it. A state event is
// noted by the flags that changed, not by their new values, so pressing and releasing a button
// would both read "state:pressed". An event without an object gets an empty name, and other kinds
// of event are dropped.
void Record(QAccessibleEvent* event) {
  QAccessibleInterface* target = event->accessibleInterface();
  QString name = target ? target->text(QAccessible::Name) : QString();
  switch (event->type()) {
    case QAccessible::StateChanged:
      g_events << "state:" + StateNames(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates()) + "@" + name;
      break;
    case QAccessible::Selection:
      g_events << "selection@" + name;
      break;
    case QAccessible::SelectionWithin:
      g_events << "selection-within@" + name;
      break;
    case QAccessible::Focus:
      g_events << "focus@" + name;
      break;
    default:
      break;
  }
}

// The prefix is used as a regular expression anchored at the start, and the order of events is
// kept. "selection" therefore also matches "selection-within@...", so tests that ask for it see
// both kinds.
QStringList Matching(const QString& prefix) { return g_events.filter(QRegularExpression("^" + prefix)); }

// The calculator window with the desktop's accessibility listening.
class AccessibleModel {
 public:
  // The bridge is built from the model's input, so m_model must stay declared before m_bridge. The
  // first Flush lets out whatever opening the window raised, and the clear drops it, so a test
  // starts with an empty list.
  AccessibleModel() : m_bridge(m_model.Input().Windows(), m_model.Input()) {
    m_model.Input().SetAccessibility(&m_bridge);
    Flush();
    g_events.clear();
  }
  // Members are destroyed in reverse order, the bridge before the model, so the input has to let
  // go of the bridge's address first.
  ~AccessibleModel() { m_model.Input().SetAccessibility(nullptr); }

  ModelOnDesktop& Model() { return m_model; }
  desktop::AccessibilityBridge& Bridge() { return m_bridge; }
  // What the desktop does before it waits for the user.
  void Flush() {
    // The desktop's windows are brought up to the model before the bridge raises its events.
    m_model.Sync();
    m_bridge.Flush();
  }
  HWND Results() { return m_model.Item(IDC_RESULTS); }
  void AddLines(int count) {
    for (int line = 0; line < count; ++line)
      m_model.AddResult(QStringLiteral("line %1").arg(line).toUtf8().constData());
  }
  // What a screen reader does when it reads the whole list once.
  void WalkResults() {
    // The texts are thrown away; the walk is done for the asking, which goes through an object for
    // each line.
    QAccessibleInterface* list = m_bridge.InterfaceFor(Results());
    for (int index = 0; index < list->childCount(); ++index) list->child(index)->text(QAccessible::Name);
  }

 private:
  ModelOnDesktop m_model;
  desktop::AccessibilityBridge m_bridge;
};

}  // namespace

class AccessibilityEventsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The handler goes in before the wait. Accessibility may become active only some time after
    // the start, so the condition is tried again for up to 10 seconds. If it never holds, QtTest
    // runs none of the tests.
    QAccessible::installUpdateHandler(Record);
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
  }

  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

  // Runs before each test and each data row, since g_events is shared by them all.
  void init() { g_events.clear(); }

  void eachChangedStateIsRaisedAsItself_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("raised");
    QTest::newRow("button-pressed") << "press" << QStringList{"state:pressed@Calculate"};
    // Pressed and released between two flushes, the button ends as it began, so no event is
    // expected.
    QTest::newRow("pressed-and-released-before-the-desktop-looks") << "click" << QStringList{};
    // One change with two flags is expected as two events, not as one "expanded+collapsed".
    QTest::newRow("list-dropped") << "drop" << QStringList{"state:expanded@Output:", "state:collapsed@Output:"};
    QTest::newRow("button-disabled") << "disable" << QStringList{"state:disabled@Exit"};
    // Both buttons are named: one loses the flag and the other gains it.
    QTest::newRow("default-button-moved")
        << "default" << QStringList{"state:default@Calculate", "state:default@Exit"};
    QTest::newRow("window-minimized") << "minimize" << QStringList{};
  }

  void eachChangedStateIsRaisedAsItself() {
    QFETCH(QString, change);
    QFETCH(QStringList, raised);
    AccessibleModel accessible;
    ModelOnDesktop& model = accessible.Model();
    HWND calculate = model.Item(IDC_CALCULATE);
    HWND exit = model.Item(IDCANCEL);
    // Every control the change may touch has been seen by a client before.
    for (HWND control : {calculate, exit, model.Item(IDC_OUTPUT), model.Dialog()})
      accessible.Bridge().InterfaceFor(control)->state();
    if (change == "press") {
      SendMessage(calculate, BM_SETSTATE, TRUE, 0);
    } else if (change == "click") {
      SendMessage(calculate, BM_SETSTATE, TRUE, 0);
      SendMessage(calculate, BM_SETSTATE, FALSE, 0);
    } else if (change == "drop") {
      SendMessage(model.Item(IDC_OUTPUT), CB_SHOWDROPDOWN, TRUE, 0);
    } else if (change == "disable") {
      EnableWindow(exit, FALSE);
    } else if (change == "default") {
      SendMessage(calculate, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      SendMessage(exit, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (change == "minimize") {
      ShowWindow(model.Dialog(), SW_MINIMIZE);
    }
    // This is the first flush after the change, so the bridge sees only the end result of the
    // messages above.
    accessible.Flush();
    QCOMPARE(Matching("state:"), raised);
  }

  void aCalculateNamesOnlyTheLinesWhoseSelectionChanged() {
    AccessibleModel accessible;
    HWND results = accessible.Results();
    accessible.AddLines(300);
    SendMessage(results, LB_SETSEL, TRUE, 5);
    accessible.Flush();
    accessible.WalkResults();
    g_events.clear();
    // What the Calculate command does to the list.
    SendMessage(results, LB_SETSEL, FALSE, -1);
    SendMessage(results, LB_SETSEL, TRUE, 299);
    accessible.Flush();
    QCOMPARE(Matching("selection"), (QStringList{"selection@line 5", "selection@line 299"}));
  }

  void aSelectionOfManyLinesIsOneEventForTheList() {
    AccessibleModel accessible;
    HWND results = accessible.Results();
    accessible.AddLines(300);
    accessible.WalkResults();
    g_events.clear();
    // Both ends are included, so 0 to 299 selects all 300 lines.
    SendMessage(results, LB_SELITEMRANGE, TRUE, MAKELONG(0, 299));
    accessible.Flush();
    QCOMPARE(Matching("selection"), QStringList{"selection-within@Results:"});
    // Back to one line: the list again, since the lines that left were never named one by one.
    g_events.clear();
    SendMessage(results, LB_SETSEL, FALSE, -1);
    SendMessage(results, LB_SETSEL, TRUE, 7);
    accessible.Flush();
    QCOMPARE(Matching("selection"), QStringList{"selection-within@Results:"});
  }

  void selectionToldKeepsToItsLinesWhenLinesComeAndGo() {
    AccessibleModel accessible;
    HWND results = accessible.Results();
    accessible.AddLines(10);
    SendMessage(results, LB_SETSEL, TRUE, 4);
    accessible.Flush();
    // A line inserted above the selected one and another deleted below it move nothing selected.
    SendMessage(results, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
    SendMessage(results, LB_DELETESTRING, 9, 0);
    accessible.Flush();
    g_events.clear();
    SendMessage(results, LB_SETSEL, FALSE, -1);
    // The new selection is the inserted line, so the two events expected are one for a line that
    // came later and one for a line that moved.
    SendMessage(results, LB_SETSEL, TRUE, 0);
    accessible.Flush();
    QCOMPARE(Matching("selection"), (QStringList{"selection@first", "selection@line 4"}));
  }

  void theLastFocusWhenTheWindowTakesTheKeyboardIsTheModels() {
    AccessibleModel accessible;
    ModelOnDesktop& model = accessible.Model();
    model.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&model.Window()));
    QCoreApplication::processEvents();
    // Activation may raise more than one focus event, and only the last is compared, as it is
    // where a screen reader ends up. The list is checked first because last() needs an element.
    QStringList focus = Matching("focus@");
    QVERIFY(!focus.isEmpty());
    QCOMPARE(focus.last(), QString("focus@Calculation:"));
  }

  // The focus as a command leaves it: told once, where it ends, and not at all where it ends
  // where it was.
  void theFocusIsToldOnlyWhereItEndsElsewhere_data() {
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QStringList>("raised");
    QTest::newRow("away-and-back") << QList<int>{0, IDC_EXPRESSION} << QStringList{};
    QTest::newRow("to-the-dialog-and-back") << QList<int>{-1, IDC_EXPRESSION} << QStringList{};
    QTest::newRow("to-a-button") << QList<int>{IDC_CALCULATE} << QStringList{"focus@Calculate"};
    QTest::newRow("through-a-button-to-the-list")
        << QList<int>{IDC_CALCULATE, IDC_RESULTS} << QStringList{"focus@Results:"};
    QTest::newRow("to-nothing") << QList<int>{0} << QStringList{};
  }

  void theFocusIsToldOnlyWhereItEndsElsewhere() {
    QFETCH(QList<int>, moves);
    QFETCH(QStringList, raised);
    AccessibleModel accessible;
    ModelOnDesktop& model = accessible.Model();
    QCOMPARE(GetFocus(), model.Item(IDC_EXPRESSION));
    // 0 takes the focus from every window, -1 gives it to the dialog itself.
    for (int id : moves) SetFocus(id == 0 ? HWND(0) : id < 0 ? model.Dialog() : model.Item(id));
    accessible.Flush();
    QCOMPARE(Matching("focus@"), raised);
    // A flush with no move tells nothing again.
    g_events.clear();
    accessible.Flush();
    QCOMPARE(Matching("focus@"), QStringList{});
  }

  void lineObjectsStayBoundedAndTheUsedOnesStay() {
    desktop::AccessibleItemCache cache(3);
    HWND list = 7;
    for (int line = 0; line < 3; ++line) QVERIFY(cache.Add({list, line}, 100 + line).empty());
    QCOMPARE(cache.Find({list, 0}), QAccessible::Id(100));
    // Line 1 is the one used longest ago, so it makes room for line 3.
    QCOMPARE(cache.Add({list, 3}, 103), std::vector<QAccessible::Id>{101});
    // An id of 0 means that the line is not held.
    QCOMPARE(cache.Find({list, 1}), QAccessible::Id(0));
    QCOMPARE(cache.Size(), std::size_t{3});
    std::vector<QAccessible::Id> forgotten = cache.Forget(list, 2);
    std::sort(forgotten.begin(), forgotten.end());
    QCOMPARE(forgotten, (std::vector<QAccessible::Id>{102, 103}));
    QCOMPARE(cache.Find({list, 0}), QAccessible::Id(100));
    QCOMPARE(cache.Size(), std::size_t{1});
  }
};

QTEST_MAIN(AccessibilityEventsTest)
#include "AccessibilityEventsTest.moc"
