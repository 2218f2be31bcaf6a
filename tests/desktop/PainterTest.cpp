// The painters: each control kind's style option as filled from the model's view, and what the
// drawn window shows where it matters.
#include <QtTest>

#include "frontends/desktop/paint/ControlPainters.h"
#include "resources/ResourceIds.h"
#include "tests/desktop/ModelOnDesktop.h"

namespace view = platform::view;

namespace {

bool Has(QStyle::State state, QStyle::StateFlag flag) { return state.testFlag(flag); }

// How many pixels of the image's rectangle have the colour, give or take a little.
int Count(const QImage& image, const QRect& rect, const QColor& color) {
  int count = 0;
  // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both loops.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      QColor pixel = image.pixelColor(x, y);
      // The differences of the three channels are added up: a pixel off by 7 in each gives 21 and
      // counts, one off by 8 in each gives 24 and does not.
      if (qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green()) + qAbs(pixel.blue() - color.blue()) < 24)
        ++count;
    }
  }
  return count;
}

}  // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name with _data exists, it
// fills a table first and the test runs once per row, reading the columns by name with QFETCH. The
// option tests fill a view by hand and check the style option made from it; the later ones change
// the model through ModelOnDesktop and examine pixels or widgets.
class PainterTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonOption_data() {
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("plain") << false << false << false << true;
    QTest::newRow("default") << true << false << false << true;
    QTest::newRow("pressed") << false << true << false << true;
    QTest::newRow("focused-default") << true << false << true << true;
    QTest::newRow("disabled") << false << false << false << false;
  }

  void buttonOption() {
    QFETCH(bool, isDefault);
    QFETCH(bool, pressed);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QWidget widget;
    view::ButtonView button;
    // Left, top, right and bottom, the last two outside the button: 110 - 10 and 45 - 20 give the
    // width 100 and height 25 expected below.
    button.rect = {10, 20, 110, 45};
    button.label = platform::ParseLabel("&Calculate");
    // Kind and flag are set to agree, as the view can say "default" in both ways.
    button.kind = isDefault ? platform::ButtonKind::DefaultPush : platform::ButtonKind::Push;
    button.isDefault = isDefault;
    button.pressed = pressed;
    button.focused = focused;
    button.enabled = enabled;
    QStyleOptionButton option = desktop::ButtonOption(button, widget);
    QCOMPARE(option.rect, QRect(10, 20, 100, 25));
    // The ampersand must survive the parsing, since Qt reads it as the mark of the mnemonic.
    QCOMPARE(option.text, QString("&Calculate"));
    QCOMPARE(option.features.testFlag(QStyleOptionButton::DefaultButton), isDefault);
    QCOMPARE(Has(option.state, QStyle::State_Sunken), pressed);
    // Raised is the exact opposite of sunken, so the disabled button, which is not pressed, still
    // counts as raised.
    QCOMPARE(Has(option.state, QStyle::State_Raised), !pressed);
    QCOMPARE(Has(option.state, QStyle::State_HasFocus), focused);
    QCOMPARE(Has(option.state, QStyle::State_Enabled), enabled);
  }

  void mnemonicText_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mnemonic") << "&Results:" << "&Results:";
    QTest::newRow("inner-mnemonic") << "Copy &Results" << "Copy &Results";
    // A doubled ampersand stands for a shown one and has to stay doubled; with a single one Qt
    // would take B as the mnemonic.
    QTest::newRow("ampersand-shown") << "A&&B" << "A&&B";
    QTest::newRow("none") << "Calculate" << "Calculate";
  }

  void mnemonicText() {
    QFETCH(QString, marked);
    QFETCH(QString, shown);
    // The text goes through ParseLabel and back into Qt's notation, and in these rows it comes out
    // as it went in.
    QCOMPARE(desktop::MnemonicText(platform::ParseLabel(marked.toStdString())), shown);
  }

  void comboBoxOption() {
    QWidget widget;
    view::ComboBoxView list;
    list.kind = platform::ComboKind::DropDownList;
    list.shownText = "Degrees";
    list.enabled = true;
    QStyleOptionComboBox closed = desktop::ComboBoxOption(list, widget);
    QVERIFY(!closed.editable);
    QCOMPARE(closed.currentText, QString("Degrees"));
    QVERIFY(!Has(closed.state, QStyle::State_On));
    list.dropped = true;
    // The same view is used again with just dropped changed, so State_On can come from nothing
    // else.
    QVERIFY(Has(desktop::ComboBoxOption(list, widget).state, QStyle::State_On));
    view::ComboBoxView editable;
    editable.kind = platform::ComboKind::DropDown;
    editable.edit = view::EditView{};
    QStyleOptionComboBox field = desktop::ComboBoxOption(editable, widget);
    QVERIFY(field.editable);
    QVERIFY(field.currentText.isEmpty());
    // This view leaves enabled at its default, and the option is expected to show it as disabled.
    QVERIFY(!Has(field.state, QStyle::State_Enabled));
  }

  void rowOption_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("caret");
    QTest::addColumn<bool>("listFocused");
    QTest::addColumn<bool>("showsSelected");
    QTest::addColumn<bool>("showsFocus");
    QTest::newRow("plain") << false << false << true << false << false;
    QTest::newRow("selected") << true << false << false << true << false;
    QTest::newRow("caret-in-focused-list") << false << true << true << false << true;
    // The focus mark needs both the caret and a focused list. Here the list lacks the focus, so
    // the row shows its selection alone.
    QTest::newRow("caret-without-focus") << true << true << false << true << false;
  }

  void rowOption() {
    QFETCH(bool, selected);
    QFETCH(bool, caret);
    QFETCH(bool, listFocused);
    QFETCH(bool, showsSelected);
    QFETCH(bool, showsFocus);
    QWidget widget;
    view::ListRow row{3, {0, 30, 200, 45}, {-5, 30}, "2+3 = 5", selected, caret};
    QStyleOptionViewItem option = desktop::RowOption(row, listFocused, true, widget);
    QCOMPARE(option.text, QString("2+3 = 5"));
    QCOMPARE(Has(option.state, QStyle::State_Selected), showsSelected);
    QCOMPARE(Has(option.state, QStyle::State_HasFocus), showsFocus);
  }

  // The expected columns follow three rules: the shown position is the smaller of position and
  // range, the bar is usable when its list is enabled and the range is above 0, and a pressed part
  // shows as sunken just on a usable bar.
  void scrollBarOption_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("enabled");
    // The part travels through the table as an int and is cast back to QStyle::SubControl in the
    // test.
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("shownPosition");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<bool>("sunken");
    QTest::newRow("not-scrolled") << 0 << 30 << true << int(QStyle::SC_None) << 0 << true << false;
    QTest::newRow("past-the-end-shows-the-end") << 40 << 30 << true << int(QStyle::SC_None) << 30 << true << false;
    QTest::newRow("nothing-to-scroll") << 0 << 0 << true << int(QStyle::SC_None) << 0 << false << false;
    QTest::newRow("arrow-pressed") << 3 << 30 << true << int(QStyle::SC_ScrollBarAddLine) << 3 << true << true;
    QTest::newRow("disabled-list-shows-no-press") << 3 << 30 << false << int(QStyle::SC_ScrollBarAddLine) << 3 << false
                                                  << false;
  }

  void scrollBarOption() {
    QFETCH(int, position);
    QFETCH(int, range);
    QFETCH(bool, enabled);
    QFETCH(int, pressed);
    QFETCH(int, shownPosition);
    QFETCH(bool, usable);
    QFETCH(bool, sunken);
    QWidget widget;
    view::ScrollBarView bar;
    // 16 wide and 100 high. The offset 190, 20 is there to show that the option drops it.
    bar.bar = {190, 20, 206, 120};
    bar.position = position;
    bar.range = range;
    auto part = static_cast<QStyle::SubControl>(pressed);
    QStyleOptionSlider option = desktop::ScrollBarOption(bar, Qt::Vertical, 8, enabled, part, widget);
    // The style lays the parts out from the bar's own corner.
    QCOMPARE(option.rect, QRect(0, 0, 16, 100));
    QCOMPARE(option.maximum, range);
    QCOMPARE(option.pageStep, 8);
    QCOMPARE(option.sliderPosition, shownPosition);
    QCOMPARE(Has(option.state, QStyle::State_Enabled), usable);
    QCOMPARE(Has(option.state, QStyle::State_Sunken), sunken);
    // A press that is not shown must leave no active part either, or the style could still draw
    // the arrow as pressed.
    QCOMPARE(option.activeSubControls, sunken ? QStyle::SubControls(part) : QStyle::SubControls(QStyle::SC_None));
  }

  void scrollBarHandleFollowsPositionAndPage() {
    QWidget widget;
    QStyle& style = *widget.style();
    view::ScrollBarView bar;
    bar.bar = {190, 20, 206, 220};
    bar.range = 30;
    // Asks the style where it would put the handle for a position and page. The lambda changes the
    // shared bar's position and leaves its range at 30, so the positions 0, 15 and 30 below are
    // the start, the middle and the end.
    auto handle = [&](int position, int page) {
      bar.position = position;
      QStyleOptionSlider option = desktop::ScrollBarOption(bar, Qt::Vertical, page, true, QStyle::SC_None, widget);
      return style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &widget);
    };
    QVERIFY(handle(0, 8).top() < handle(15, 8).top());
    QVERIFY(handle(15, 8).top() < handle(30, 8).top());
    // With the same range, a page of 30 must give a longer handle than a page of 8.
    QVERIFY(handle(0, 8).height() < handle(0, 30).height());
    // At the last position the handle must still lie wholly inside the bar, 16 by 200 from its own
    // corner.
    QVERIFY(QRect(0, 0, 16, 200).contains(handle(30, 8)));
  }

  void menuItemOption_data() {
    QTest::addColumn<bool>("grayed");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain") << false << false << false << true << false;
    QTest::newRow("highlighted") << false << true << false << true << true;
    QTest::newRow("grayed-highlighted-is-not-selected") << true << true << false << false << false;
    // A separator stays enabled but never shows as selected, even when the view marks it
    // highlighted.
    QTest::newRow("separator") << false << true << true << true << false;
  }

  void menuItemOption() {
    QFETCH(bool, grayed);
    QFETCH(bool, highlighted);
    QFETCH(bool, separator);
    QFETCH(bool, enabled);
    QFETCH(bool, selected);
    QWidget widget;
    view::MenuView menu;
    view::MenuItemView item{ID_RESULTS_COPY, platform::ParseLabel("&Copy"), {0, 0, 80, 18}, separator, grayed, highlighted};
    QStyleOptionMenuItem option = desktop::MenuItemOption(item, menu, widget);
    QCOMPARE(option.menuItemType == QStyleOptionMenuItem::Separator, separator);
    QCOMPARE(Has(option.state, QStyle::State_Enabled), enabled);
    QCOMPARE(Has(option.state, QStyle::State_Selected), selected);
    // The item has a label, yet the option carries no text, so a style drawing from this option
    // adds no label of its own.
    QVERIFY(option.text.isEmpty());
  }

  // A choice that is on shows its check mark before its text: Keep Results in the system menu.
  void checkedMenuItemShowsItsMark() {
    // Needed for more than its window: its constructor sets up the WindowSystem metrics that are
    // read for the margin below.
    ModelOnDesktop model;
    QWidget& widget = model.Window();
    view::MenuView menu;
    menu.frame = {0, 0, 160, 44};
    menu.items.push_back({IDM_KEEP_RESULTS, platform::ParseLabel("&Keep Results"), {2, 2, 158, 22}, false, false, false});
    // The same item again, 20 pixels lower and left unchecked, so that a difference between the
    // two margins can be put down to the mark.
    menu.items.push_back({IDM_KEEP_RESULTS, platform::ParseLabel("&Keep Results"), {2, 22, 158, 42}, false, false, false});
    menu.items[0].checked = true;
    QImage image(160, 44, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels are read.
      QPainter painter(&image);
      desktop::PaintMenu({painter, widget}, menu);
    }
    int margin = platform::WindowSystem::the().Metrics().dialogBaseUnits.cx;
    // Row 40 lies in the unchecked item, which spans 22 to 41, so the middle of its margin gives
    // the plain background to compare with.
    QColor background = image.pixelColor(1 + margin / 2, 40);
    // Counts the margin's pixels that differ from the background over one item's 20 rows: from 2
    // it covers rows 2 to 21, from 22 rows 22 to 41.
    auto marks = [&](int top) {
      int count = 0;
      for (int y = top; y < top + 20; ++y)
        for (int x = 2; x < 2 + margin; ++x) count += image.pixelColor(x, y) != background;
      return count;
    };
    QVERIFY2(marks(2) > 4, "no check mark before a checked item");
    QCOMPARE(marks(22), 0);
  }

  // Drawn windows.

  void selectedLineIsHighlighted() {
    ModelOnDesktop model;
    model.AddResult("1+1 = 2");
    model.AddResult("2+3 = 5");
    SendMessage(model.Item(IDC_RESULTS), LB_SETSEL, TRUE, 1);
    QImage shot = model.Shot();
    // Read after Shot, so the rows match the picture just taken.
    auto list = view::ReadListBox(model.Item(IDC_RESULTS));
    QColor highlight = model.Window().palette().color(QPalette::Highlight);
    // Indexes the shown rows, not the lines of the list; the two agree here because the list is
    // not scrolled. The 2 pixels cut from each side keep the row's edges out of the count.
    auto rowRect = [&](int row) {
      RECT rect = list->shown[static_cast<std::size_t>(row)].rect;
      return QRect(model.Local({rect.left, rect.top}), QSize(RectWidth(rect), RectHeight(rect))).adjusted(2, 2, -2, -2);
    };
    QRect first = rowRect(0), second = rowRect(1);
    // Half is enough, because the line's text covers part of the highlight.
    QVERIFY2(Count(shot, second, highlight) > second.width() * second.height() / 2, "the selected line");
    QCOMPARE(Count(shot, first, highlight), 0);
  }

  void editSelectionIsHighlightedWhereItsTextIsDrawn() {
    ModelOnDesktop model;
    HWND box = model.Item(IDC_EXPRESSION);
    SetWindowText(box, "12+345");
    // Selects from character 3 up to, but not including, 6: the "345" of "12+345".
    SendMessage(box, CB_SETEDITSEL, 0, MAKELONG(3, 6));
    QImage shot = model.Shot();
    auto combo = view::ReadComboBox(box);
    int inset = desktop::EditTextInset(*combo, model.Window());
    QFontMetrics metrics(model.Window().font());
    // The selection begins where "12+" ends, so its edges are worked out from the text's inset and
    // the width of the characters before them. If the painter placed the text by another inset,
    // the highlight would miss these rectangles.
    int selectionLeft = combo->edit->rect.left + inset + metrics.horizontalAdvance("12+");
    int selectionRight = combo->edit->rect.left + inset + metrics.horizontalAdvance("12+345");
    int middle = (combo->edit->rect.top + combo->edit->rect.bottom) / 2;
    QColor highlight = model.Window().palette().color(QPalette::Highlight);
    // A strip five pixels high around the middle of the field, drawn in slightly at both ends so
    // that rounding at the edges does not matter.
    QRect selected(model.Local({selectionLeft + 1, middle - 2}), model.Local({selectionRight - 2, middle + 2}));
    QRect before(model.Local({selectionLeft - metrics.horizontalAdvance("12+") + 1, middle - 2}),
                 model.Local({selectionLeft - 3, middle + 2}));
    // The strip runs through the digits themselves, so a third of it in the highlight colour is
    // enough.
    QVERIFY2(Count(shot, selected, highlight) > selected.width() * selected.height() / 3, "the selection");
    QCOMPARE(Count(shot, before, highlight), 0);
  }

  void scrollBarsAreDrawnWithTheirHandleWhereTheListIs() {
    ModelOnDesktop model;
    HWND results = model.Item(IDC_RESULTS);
    for (int line = 0; line < 40; ++line) model.AddResult("1+1 = 2");
    // Takes a new picture on each call and cuts out the vertical bar where the model now has it.
    // The 40 lines must overflow the list, since the vertical bar is read without a check.
    auto bar = [&] {
      QImage shot = model.Shot();
      RECT rect = view::ReadListBox(results)->vertical->bar;
      return shot.copy(QRect(model.Local({rect.left, rect.top}), QSize(RectWidth(rect), RectHeight(rect))));
    };
    QImage top = bar();
    SendMessage(results, LB_SETTOPINDEX, 40 - view::ReadListBox(results)->rows, 0);
    // Makes sure the list did move; otherwise the comparisons of the two pictures would mean
    // nothing.
    QVERIFY(view::ReadListBox(results)->topIndex > 0);
    QImage end = bar();
    EnableWindow(results, FALSE);
    QImage disabled = bar();
    QVERIFY2(top != end, "the handle moves with the list");
    // Both pictures are taken at the same scroll position, so the difference comes from the
    // disabling.
    QVERIFY2(end != disabled, "a disabled bar looks disabled");
    // Below the top arrow and above the bottom one: the handle stands at one end, then at the other.
    int cell = top.width();
    // Takes each arrow as a square as wide as the bar. For a bar 16 by 100 this is rows 16 to 31,
    // and the rectangle above the bottom arrow is rows 68 to 83.
    QRect belowTop(0, cell, cell, cell);
    QRect aboveBottom(0, top.height() - 2 * cell, cell, cell);
    QVERIFY(top.copy(belowTop) != end.copy(belowTop));
    QVERIFY(top.copy(aboveBottom) != end.copy(aboveBottom));
  }

  void hiddenControlsAreNotDrawn() {
    ModelOnDesktop model;
    // The control is hidden at the start, but the model already knows its place.
    QRect digits = model.LocalRect(model.Item(IDC_LINE_NUMBERS));
    QColor text = model.Window().palette().color(QPalette::WindowText);
    // Zero also means that nothing else draws in the text colour there, so the pixels counted
    // after showing the control belong to it.
    QCOMPARE(Count(model.Shot(), digits, text), 0);
    ShowWindow(model.Item(IDC_LINE_NUMBERS), SW_SHOWNORMAL);
    QVERIFY(Count(model.Shot(), digits, text) > 0);
  }

  void aWindowWaitingForAModalBoxIsDrawnAsItIs() {
    ModelOnDesktop model;
    model.AddResult("1+1 = 2");
    QImage enabled = model.Shot();
    // Disables the dialog itself, as a modal box does with its owner. The pictures are compared
    // whole, so no control inside may turn gray.
    EnableWindow(model.Dialog(), FALSE);
    QCOMPARE(model.Shot(), enabled);
  }

  void droppedListIsAWindowAboveAtTheListsPlace() {
    ModelOnDesktop model;
    SendMessage(model.Item(IDC_OUTPUT), CB_SHOWDROPDOWN, TRUE);
    model.Sync();
    auto combo = view::ReadComboBox(model.Item(IDC_OUTPUT));
    QWidget* overlay = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // The dropped list is recognised by its Qt::ToolTip window type, which sets it apart from
      // the calculator window among the top-level widgets.
      if (widget->isVisible() && widget->windowType() == Qt::ToolTip) overlay = widget;
    }
    QVERIFY(overlay);
    // A top-level widget's geometry is in screen coordinates, as is the model's rectangle, so no
    // conversion through Local is needed.
    QCOMPARE(overlay->geometry(), desktop::ToQRect(combo->listRect));
    SendMessage(model.Item(IDC_OUTPUT), CB_SHOWDROPDOWN, FALSE);
    model.Sync();
    // The pointer found earlier is used again after Sync, so closing the list has to hide the
    // widget and not delete it at once.
    QVERIFY(!overlay->isVisible());
  }
};

// Creates the QApplication before the tests run; ModelOnDesktop takes its font and style from it.
QTEST_MAIN(PainterTest)
#include "PainterTest.moc"
