/*
 * Checks the read-only picture of the windows that a front end draws from: buttons, labels,
 * frames, combo boxes, lists, message boxes, menus, overlays and the focus point. Most tests queue
 * keys and clicks in a ScriptedInput, run a dialog on it and take view snapshots in steps between
 * the keys. The snapshots go into locals and are compared after the run, because the windows need
 * only exist while the script plays. Two tests repeat their checks with terminal cells and with
 * desktop pixels; the others count in cells, one per character and one per line.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/menus/MenuTracking.h"
#include "platform/shell/DropTarget.h"
#include "platform/view/View.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

namespace view = platform::view;
using platform::WindowSystem;

using ViewTest = HeadlessDesktop;

// A desktop's measure: six pixels a character, lines two pixels taller than the font.
class PixelMeasurer final : public platform::TextMeasurer {
 public:
  // Counts bytes, which are characters as long as the measured text is ASCII.
  int TextWidth(const platform::FontDescription&, std::string_view text) const override {
    return 6 * static_cast<int>(text.size());
  }
  int LineHeight(const platform::FontDescription& font) const override { return font.height + 2; }
};

platform::DeviceMetrics DesktopMetrics() {
  platform::DeviceMetrics metrics;
  metrics.screen = {1024, 768};
  // The width of 6 agrees with the six pixels a character that PixelMeasurer reports, so dialog
  // units and text widths stay in step.
  metrics.dialogBaseUnits = {6, 13};
  metrics.captionHeight = 20;
  metrics.captionButton = {18, 18};
  metrics.dialogFrame = {4, 4};
  metrics.border = {1, 1};
  metrics.verticalScrollBarWidth = 16;
  metrics.horizontalScrollBarHeight = 16;
  metrics.icon = {32, 32};
  metrics.logicalPixelsPerInch = {96, 96};
  return metrics;
}

// Shared edges count as inside, and so does a rectangle equal to the outer one, because right and
// bottom lie just past the last pixel.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Buttons, labels and the frame
TEST_F(ViewTest, ButtonsShowTheDefaultTheFocusAndThePressAsTheKeysMoveThem) {
  RecordingDialog dialog;
  std::vector<std::pair<bool, bool>> calculate;  // default, focused
  std::vector<std::pair<bool, bool>> exit;
  bool exitPressed = false;
  // Appends one entry to both lists each time it runs, so entry n of each list describes the same
  // moment.
  auto note = [&] {
    view::ButtonView calculateView = *view::ReadButton(dialog.Item(IDC_CALCULATE));
    view::ButtonView exitView = *view::ReadButton(dialog.Item(IDCANCEL));
    calculate.push_back({calculateView.isDefault, calculateView.focused});
    exit.push_back({exitView.isDefault, exitView.focused});
  };
  ScriptedInput script;
  // The three notes fall before the first Tab, on Calculate and on Exit. The press is read between
  // the key's down and up, the only time that the button is held.
  script.Then(note).Press(VK_TAB).Then(note).Press(VK_TAB).Then(note).KeyDown(VK_SPACE).Then([&] {
    exitPressed = view::ReadButton(dialog.Item(IDCANCEL))->pressed;
  });
  // Letting go of the space bar is what clicks Exit and ends the dialog with IDCANCEL.
  script.KeyUp(VK_SPACE);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  // Calculate is the default before it has the focus, and loses that role once the focus reaches
  // another push button, which then becomes the default itself.
  EXPECT_EQ(calculate, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, false}}));
  EXPECT_EQ(exit, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}, {true, true}}));
  EXPECT_TRUE(exitPressed);
}

TEST_F(ViewTest, LabelsShowTheirTextWithoutMarksAndTheirLinesWhereTheyAreDrawn) {
  RecordingDialog dialog;
  HWND handle = dialog.Create();
  HWND label = GetWindow(handle, GW_CHILD);
  view::StaticView calculation = *view::ReadStatic(label);
  ASSERT_EQ(calculation.lines.size(), 1u);
  EXPECT_EQ(calculation.lines[0].text, "Calculation:");
  EXPECT_EQ(calculation.lines[0].mnemonic, 0u);
  // "Calculation:" has 12 characters, so the line's rectangle is 12 cells wide and one high, and
  // starts at the label's own corner.
  EXPECT_EQ(calculation.lines[0].rect, (RECT{calculation.rect.left, calculation.rect.top,
                                             calculation.rect.left + 12, calculation.rect.top + 1}));
  EXPECT_EQ(view::ReadButton(label), std::nullopt);
  // A control's label is the static text directly before it among its siblings; a control that
  // follows something else, or nothing, has none.
  EXPECT_EQ(view::LabelOf(dialog.Item(IDC_EXPRESSION)), (platform::Label{"Calculation:", 0}));
  EXPECT_EQ(view::LabelOf(dialog.Item(IDC_RESULTS))->text, "Results:");
  EXPECT_EQ(view::LabelOf(dialog.Item(IDC_CALCULATE)), std::nullopt) << "after a combo box, not a label";
  EXPECT_EQ(view::LabelOf(label), std::nullopt) << "the first child";

  HWND digits = dialog.Item(IDC_LINE_NUMBERS);
  EXPECT_FALSE(view::ReadWindow(digits)->visible);
  ShowWindow(digits, SW_SHOW);
  EXPECT_TRUE(view::ReadWindow(digits)->visible);
  view::StaticView shown = *view::ReadStatic(digits);
  // One static control holds all eight digits, one to a line, and each line lies one cell below
  // the one before.
  ASSERT_EQ(shown.lines.size(), 8u);
  for (int line = 0; line < 8; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(shown.lines[static_cast<std::size_t>(line)].text, std::to_string(line + 1));
    EXPECT_EQ(shown.lines[static_cast<std::size_t>(line)].rect.top, shown.rect.top + line);
  }
  EXPECT_EQ(shown.lines[0].mnemonic, platform::Label::kNoMnemonic);
}

TEST_F(ViewTest, TheFrameShowsItsCaptionWhetherItIsActiveAndItsMinimizedState) {
  RecordingDialog dialog;
  HWND handle = dialog.Create();
  view::FrameView frame = *view::ReadFrame(handle);
  EXPECT_EQ(frame.caption, "Reckoner");
  EXPECT_TRUE(frame.active);
  EXPECT_FALSE(frame.minimized);
  EXPECT_TRUE(Inside(frame.parts.client, frame.parts.window));
  EXPECT_EQ(view::ReadFrame(dialog.Item(IDC_RESULTS)), std::nullopt) << "a control has no frame";
  // A second window from the same template takes the activation, so that the first can be seen
  // without it.
  HWND other = CreateDialogIndirectParam(Calculator(), 0, nullptr, 0);
  ShowWindow(other, SW_SHOW);
  WindowSystem::the().SetActive(other);
  EXPECT_FALSE(view::ReadFrame(handle)->active);
  EXPECT_EQ(view::TopLevelWindows().back(), other) << "the active window is drawn last";
  ShowWindow(handle, SW_MINIMIZE);
  EXPECT_TRUE(view::ReadFrame(handle)->minimized);
  EXPECT_FALSE(view::ReadWindow(dialog.Item(IDC_RESULTS))->visible) << "a minimized window shows no children";
}

// The edit field and the dropped lists
TEST_F(ViewTest, TheEditFieldShowsItsTextSelectionCaretAndScrolling) {
  RecordingDialog dialog;
  // Optionals tell a step that never ran from one that read an empty field; the ASSERT_TRUE calls
  // below depend on that.
  std::optional<view::EditView> selected;
  std::optional<view::EditView> scrolled;
  std::optional<POINT> caret;
  const std::string longText(100, '7');
  ScriptedInput script;
  // Ten characters put the caret at 10, and three Shift+Left steps move it to 7 while the anchor
  // stays, which selects 7 to 10. End then drops the selection, so the 100 sevens are added
  // instead of replacing it, and the caret ends at 110.
  script.Type("1234567890")
      .Press(VK_LEFT, Modifiers::Shift)
      .Press(VK_LEFT, Modifiers::Shift)
      .Press(VK_LEFT, Modifiers::Shift)
      .Then([&] { selected = view::ReadComboBox(dialog.Item(IDC_EXPRESSION))->edit; })
      .Press(VK_END)
      .Type(longText)
      .Then([&] {
        scrolled = view::ReadComboBox(dialog.Item(IDC_EXPRESSION))->edit;
        caret = view::FocusPoint();
      })
      .Press(VK_ESCAPE);
  dialog.Run(script);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->text, "1234567890");
  EXPECT_EQ(selected->selectionStart, 7u);
  EXPECT_EQ(selected->selectionEnd, 10u);
  EXPECT_EQ(selected->caret, 7u);
  EXPECT_TRUE(selected->focused);
  // Nothing is scrolled yet, so caret position 7 is seven cells from the left edge.
  EXPECT_EQ(selected->caretPoint, (POINT{selected->rect.left + 7, selected->rect.top}));
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(scrolled->caret, 110u);
  EXPECT_GT(scrolled->firstVisible, 0u);
  // Once the text has scrolled, the column counts from the first visible character. The caret must
  // still fall inside the field, although 110 characters are wider than it.
  EXPECT_EQ(scrolled->caretPoint.x,
            scrolled->rect.left + static_cast<int>(scrolled->caret - scrolled->firstVisible));
  EXPECT_LT(scrolled->caretPoint.x, scrolled->rect.right);
  EXPECT_EQ(caret, scrolled->caretPoint);
}

TEST_F(ViewTest, ADroppedListShowsItsRowsBelowTheBoxAndIsDrawnAboveTheWindows) {
  RecordingDialog dialog;
  std::optional<view::ComboBoxView> dropped;
  std::optional<view::ComboBoxView> chosen;
  std::vector<view::Overlay> overlaysWhileDropped;
  std::optional<view::ComboBoxView> output;
  int outputItems = 0;
  HWND box = 0;
  ScriptedInput script;
  // F4 drops the list and Down picks its first row, which also fills the edit field. Return only
  // closes the list: the dialog is still there for the next step. Four Tabs lead to the output
  // box, where two Downs go from no selection to the second item.
  script
      .Then([&] {
        box = dialog.Item(IDC_EXPRESSION);
        AddItems(dialog.Item(IDC_EXPRESSION), CB_ADDSTRING, {"1+1", "2*3", "4/5"});
        AddItems(dialog.Item(IDC_OUTPUT), CB_ADDSTRING, {"Normal", "Scientific"});
      })
      .Press(VK_F4)
      .Press(VK_DOWN)
      .Then([&] {
        dropped = view::ReadComboBox(dialog.Item(IDC_EXPRESSION));
        overlaysWhileDropped = view::Overlays();
      })
      .Press(VK_RETURN)
      .Then([&] { chosen = view::ReadComboBox(dialog.Item(IDC_EXPRESSION)); })
      .Press(VK_TAB)
      .Press(VK_TAB)
      .Press(VK_TAB)
      .Press(VK_TAB)
      .Press(VK_DOWN)
      .Press(VK_DOWN)
      .Then([&] {
        output = view::ReadComboBox(dialog.Item(IDC_OUTPUT));
        // The view points at the box's items and doesn't copy them, so the count has to be taken
        // in this step and not after the run.
        outputItems = output->items->Count();
      })
      .Press(VK_ESCAPE);
  dialog.Run(script);
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(dropped->dropped);
  // The list hangs directly from the box's lower edge, without a gap or an overlap.
  EXPECT_EQ(dropped->listRect.top, dropped->rect.bottom);
  ASSERT_EQ(dropped->listRows.size(), 3u);
  EXPECT_EQ(dropped->listRows[0].text, "1+1");
  EXPECT_TRUE(dropped->listRows[0].selected);
  EXPECT_FALSE(dropped->listRows[1].selected);
  EXPECT_EQ(dropped->listRows[1].rect.top, dropped->listRows[0].rect.bottom);
  EXPECT_TRUE(Inside(dropped->listRows[2].rect, dropped->listRect));
  EXPECT_EQ(dropped->edit->text, "1+1");
  EXPECT_TRUE(Inside(dropped->buttonRect, dropped->rect));
  // Text and button share one edge, so a front end can paint both without covering either.
  EXPECT_EQ(dropped->textRect.right, dropped->buttonRect.left);
  ASSERT_EQ(overlaysWhileDropped.size(), 1u);
  EXPECT_EQ(overlaysWhileDropped[0].kind, view::Overlay::Kind::DroppedList);
  EXPECT_EQ(overlaysWhileDropped[0].window, box);
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(chosen->dropped);
  EXPECT_TRUE(chosen->listRows.empty());
  EXPECT_EQ(chosen->selection, 0);
  ASSERT_TRUE(output);
  EXPECT_EQ(output->kind, platform::ComboKind::DropDownList);
  // This kind of box can't be typed into; its text comes from shownText instead of an edit view.
  EXPECT_EQ(output->edit, std::nullopt);
  EXPECT_EQ(output->shownText, "Scientific");
  EXPECT_EQ(outputItems, 2) << "the items are read live, while the box exists";
}

// The list box
TEST_F(ViewTest, AListShowsItsSelectionCaretScrollingAndScrollBars) {
  RecordingDialog dialog;
  std::optional<view::ListBoxView> clicked;
  std::optional<view::ListBoxView> atEnd;
  std::optional<view::ListBoxView> sideways;
  ScriptedInput script;
  // Thirty lines are more than the list can show, and an extent of 200 is wider than its items, so
  // both scroll bars appear. The click on item 2 sets the anchor, and the Shift+click on item 4
  // extends the selection from there.
  script
      .Then([&] {
        for (int line = 0; line < 30; ++line)
          SendMessage(dialog.Item(IDC_RESULTS), LB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(("line " + std::to_string(line)).c_str()));
        SendMessage(dialog.Item(IDC_RESULTS), LB_SETHORIZONTALEXTENT, 200);
      })
      .ClickItem(IDC_RESULTS, 2)
      .ClickItem(IDC_RESULTS, 4, Modifiers::Shift)
      .Then([&] { clicked = view::ReadListBox(dialog.Item(IDC_RESULTS)); })
      .Press(VK_END)
      .Then([&] { atEnd = view::ReadListBox(dialog.Item(IDC_RESULTS)); })
      .Press(VK_RIGHT)
      .Then([&] { sideways = view::ReadListBox(dialog.Item(IDC_RESULTS)); })
      .Press(VK_ESCAPE);
  dialog.Run(script);

  ASSERT_TRUE(clicked);
  EXPECT_EQ(clicked->mode, platform::SelectionMode::Extended);
  EXPECT_TRUE(clicked->focused);
  EXPECT_EQ(clicked->caret, 4);
  EXPECT_EQ(clicked->topIndex, 0);
  // With more items than fit, every row of the list is filled.
  ASSERT_EQ(static_cast<int>(clicked->shown.size()), clicked->rows);
  std::vector<int> selected;
  for (const view::ListRow& row : clicked->shown) {
    if (row.selected) selected.push_back(row.index);
    EXPECT_TRUE(Inside(row.rect, clicked->itemsRect));
    EXPECT_EQ(row.caret, row.index == 4);
  }
  EXPECT_EQ(selected, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(clicked->shown[3].text, "line 3");
  ASSERT_TRUE(clicked->vertical);
  ASSERT_TRUE(clicked->horizontal);
  // The range is the highest possible top index, not the number of items: with 10 rows it would be
  // 20, where items 20 to 29 fill the list.
  EXPECT_EQ(clicked->vertical->range, 30 - clicked->rows);
  EXPECT_EQ(clicked->vertical->thumb.top, clicked->vertical->backArrow.bottom) << "at the top";
  // The bars lie beside and below the items' area, so no row runs under them.
  EXPECT_EQ(clicked->itemsRect.right, clicked->vertical->bar.left);
  EXPECT_EQ(clicked->itemsRect.bottom, clicked->horizontal->bar.top);

  ASSERT_TRUE(atEnd);
  EXPECT_EQ(atEnd->caret, 29);
  // End scrolls just far enough for item 29 to stand on the last row.
  EXPECT_EQ(atEnd->topIndex, 30 - atEnd->rows);
  EXPECT_EQ(atEnd->shown.back().index, 29);
  EXPECT_EQ(atEnd->vertical->position, atEnd->vertical->range);
  EXPECT_EQ(atEnd->vertical->thumb.bottom, atEnd->vertical->forwardArrow.top) << "at the bottom";

  ASSERT_TRUE(sideways);
  EXPECT_EQ(sideways->horizontalOffset, 1);
  EXPECT_EQ(sideways->horizontalExtent, 200);
  // Scrolling right by one moves the start of the text one cell left of the items' area, so a
  // front end has to clip it there.
  EXPECT_EQ(sideways->shown[0].textOrigin.x, sideways->itemsRect.left - 1);
  // An offset of 1 out of 200 may be too small to move the thumb by a cell, so a thumb still
  // touching the arrow is accepted.
  EXPECT_GE(sideways->horizontal->thumb.left, sideways->horizontal->backArrow.right);
  EXPECT_EQ(sideways->horizontal->position, 1);
}

// Pictures that the owner draws
BOOL DrawMoth(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  // FALSE leaves every other message to the dialog's default handling.
  if (message != WM_DRAWITEM) return FALSE;
  // For WM_DRAWITEM, lParam carries the address of the structure that holds the device context to
  // draw on.
  auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
  DrawBitmap(item->hDC, 0, 0, LoadBitmap("MOTHU"));
  return TRUE;
}

TEST_F(ViewTest, AnOwnerDrawnButtonShowsTheBitmapItsOwnerDrew) {
  HWND about = CreateDialogIndirectParam(*platform::FindDialogTemplate(IDD_ABOUTBOX), 0, DrawMoth, 0);
  ShowWindow(about, SW_SHOW);
  HWND picture = GetDlgItem(about, IDC_PICTURE);
  // The button is still hidden and its owner hasn't drawn, so there is no picture to report.
  EXPECT_EQ(view::ReadButton(picture)->picture, nullptr);
  ShowWindow(picture, SW_SHOW);
  // Paints at once and so sends WM_DRAWITEM to DrawMoth; without it the view would be read before
  // the owner has drawn.
  UpdateWindow(picture);
  view::ButtonView shown = *view::ReadButton(picture);
  EXPECT_EQ(shown.kind, platform::ButtonKind::OwnerDraw);
  EXPECT_FALSE(shown.enabled);
  // Compares handles, which relies on LoadBitmap giving the same one for a name each time.
  EXPECT_EQ(shown.picture, LoadBitmap("MOTHU"));
}

// Message boxes and menus at a desktop's pixels and at a terminal's cells
struct Device {
  const char* id;
  platform::DeviceMetrics metrics;
  const platform::TextMeasurer* measurer;
};

// The second entry keeps a pointer to `pixels`, so the measurer has to outlive the returned list.
std::vector<Device> Devices(const PixelMeasurer& pixels) {
  return {{"terminal-cells", platform::DeviceMetrics{}, nullptr}, {"desktop-pixels", DesktopMetrics(), &pixels}};
}

TEST_F(ViewTest, AMessageBoxShowsItsIconAndItsTextWrappedByWordsAboveItsButtons) {
  PixelMeasurer pixels;
  std::string text;
  // Sixty words are too many for one line on either device. Only the last word before the line
  // feed ends in a full stop, which the rebuilding below depends on.
  for (int word = 0; word < 60; ++word) text += "word" + std::to_string(word) + " ";
  text += "end.\nSecond line.";
  for (const Device& device : Devices(pixels)) {
    SCOPED_TRACE(device.id);
    // Comes before the owner is created, so that its windows are laid out by this device's
    // measures.
    WindowSystem::the().Reset(device.metrics, device.measurer);
    RecordingDialog owner;
    owner.Create();
    std::optional<view::MessageBoxView> shown;
    std::optional<view::WindowView> box;
    std::vector<view::ButtonView> buttons;
    ScriptedInput script;
    script
        .Then([&] {
          box = view::ReadWindow(GetActiveWindow());
          shown = view::ReadMessageBox(GetActiveWindow());
          for (HWND button : shown->buttons) buttons.push_back(*view::ReadButton(button));
        })
        .Press(VK_RETURN);
    // The owner is only created, not run, so the script is attached by hand. It must be in place
    // before MessageBox, which returns only once the box has been answered.
    WindowSystem::the().SetInputSource(&script);
    MessageBox(owner.Handle(), text.c_str(), "Caption", MB_OKCANCEL);
    ASSERT_TRUE(shown);
    // The call names no icon; the exclamation mark comes from the default rule.
    EXPECT_EQ(shown->icon, platform::MessageBoxIcon::Exclamation);
    EXPECT_TRUE(Inside(box->rect, {0, 0, device.metrics.screen.cx, device.metrics.screen.cy}));
    EXPECT_TRUE(Inside(shown->iconRect, box->client));
    EXPECT_TRUE(Inside(shown->textRect, box->client));
    EXPECT_LE(shown->iconRect.right, shown->textRect.left);
    // The line feed alone would make two lines, so a third proves that the text was wrapped.
    ASSERT_GT(shown->lines.size(), 2u) << "wrapped";
    EXPECT_EQ(shown->lines.back(), "Second line.");
    std::string joined;
    const platform::TextMeasurer& measurer = WindowSystem::the().Measurer();
    for (const std::string& line : shown->lines) {
      EXPECT_LE(measurer.TextWidth(box->font, line), RectWidth(shown->textRect)) << line;
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
      // Puts back what wrapping took away: a line feed after a line that ends in a full stop, and
      // a space after the others. "Second line." gets a line feed as well, which the original text
      // lacks, hence the extra one in the comparison.
      joined += line + (line.back() == '.' ? "\n" : " ");
    }
    EXPECT_EQ(joined, text + "\n") << "every word, in order, broken only between words";
    // The text's rectangle is exactly as high as its lines, with no spare space.
    EXPECT_EQ(static_cast<int>(shown->lines.size()) * measurer.LineHeight(box->font), RectHeight(shown->textRect));
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].label.text, "OK");
    EXPECT_TRUE(buttons[0].isDefault);
    EXPECT_EQ(buttons[1].label.text, "Cancel");
    for (const view::ButtonView& button : buttons) {
      EXPECT_TRUE(Inside(button.rect, box->client));
      EXPECT_GE(button.rect.top, shown->textRect.bottom);
    }
  }
}

TEST_F(ViewTest, AnOpenMenuShowsItsItemsInsideItsFrameAboveEveryWindow) {
  PixelMeasurer pixels;
  for (const Device& device : Devices(pixels)) {
    SCOPED_TRACE(device.id);
    WindowSystem::the().Reset(device.metrics, device.measurer);
    RecordingDialog dialog;
    std::optional<view::MenuView> menu;
    std::vector<view::Overlay> overlays;
    ScriptedInput script;
    // Alt+Space opens the system menu. The first Escape closes only the menu, which the step after
    // it checks, and the second one ends the dialog.
    script.Press(VK_SPACE, Modifiers::Alt)
        .Then([&] {
          menu = view::ReadOpenMenu();
          overlays = view::Overlays();
        })
        .Press(VK_ESCAPE)
        .Then([&] { EXPECT_EQ(view::ReadOpenMenu(), std::nullopt); })
        .Press(VK_ESCAPE);
    dialog.Run(script);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->systemMenu);
    EXPECT_EQ(menu->owner, dialog.Handle());
    EXPECT_TRUE(Inside(menu->frame, {0, 0, device.metrics.screen.cx, device.metrics.screen.cy}));
    std::vector<std::string> labels;
    for (const view::MenuItemView& item : menu->items) {
      labels.push_back(item.separator ? "-" : item.label.text);
      EXPECT_TRUE(Inside(item.rect, menu->frame));
      if (!item.separator) {
        // Strictly less, because an item keeps some room beside its label.
        EXPECT_LT(WindowSystem::the().Measurer().TextWidth(menu->font, item.label.text), RectWidth(item.rect));
      }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Restore", "Move", "Minimize", "-", "Close"}));
    EXPECT_EQ(menu->items[2].label.mnemonic, 2u);
    // A window that isn't minimized has nothing to restore, so the first item is grayed, yet the
    // highlight still starts on it.
    EXPECT_TRUE(menu->items[0].grayed);
    EXPECT_TRUE(menu->items[0].highlighted);
    EXPECT_EQ(menu->highlight, 0);
    ASSERT_FALSE(overlays.empty());
    // Overlays are listed in drawing order, so the last one lies on top.
    EXPECT_EQ(overlays.back().kind, view::Overlay::Kind::Menu);
  }
}

// Where the focus stands: the first cell of what the focused control would act on
POINT TopLeft(const RECT& rect) { return {rect.left, rect.top}; }

// A label drawn centred both ways in its button, on a terminal's cells.
std::optional<POINT> LabelStart(HWND button, std::string_view label) {
  std::optional<view::ButtonView> shown = view::ReadButton(button);
  if (!shown) return std::nullopt;
  EXPECT_EQ(shown->label.text, label);
  // Half of the space left over goes before the label, rounded down: "Cancel" in a button 11 cells
  // wide starts at (11 - 6) / 2 = 2. The 1 taken from the height is the label's single line.
  return POINT{shown->rect.left + (RectWidth(shown->rect) - static_cast<int>(label.size())) / 2,
               shown->rect.top + (RectHeight(shown->rect) - 1) / 2};
}

// From the expression box to the output format's drop-down list.
ScriptedInput& TabToOutput(ScriptedInput& script) {
  return script.Press(VK_TAB).Press(VK_TAB).Press(VK_TAB).Press(VK_TAB);
}

TEST_F(ViewTest, TheFocusPointStandsOnWhatTheFocusedControlActsOn) {
  using Reach = std::function<void(ScriptedInput&, RecordingDialog&)>;
  using Expect = std::function<std::optional<POINT>(RecordingDialog&)>;
  // `reach` only queues input, while `expected` runs later, inside the script, when the dialog has
  // arrived in the state to be measured.
  const struct {
    const char* id;
    Reach reach;
    Expect expected;
  } rows[] = {
      {"edit-field-caret",
       [](ScriptedInput& script, RecordingDialog&) { script.Type("12+34").Press(VK_LEFT).Press(VK_LEFT); },
       [](RecordingDialog& dialog) {
         // Five characters typed and two steps back leave the caret after the third.
         RECT text = view::ReadComboBox(dialog.Item(IDC_EXPRESSION))->textRect;
         return std::optional<POINT>{{text.left + 3, text.top}};
       }},
      {"dropped-edit-box-keeps-its-caret",
       [](ScriptedInput& script, RecordingDialog&) { script.Type("12").Press(VK_F4); },
       [](RecordingDialog& dialog) {
         view::ComboBoxView box = *view::ReadComboBox(dialog.Item(IDC_EXPRESSION));
         EXPECT_TRUE(box.dropped);
         // Dropping the list leaves the focus in the edit field, so the point stays at the caret,
         // after "12", and doesn't go to a row.
         return std::optional<POINT>{{box.textRect.left + 2, box.textRect.top}};
       }},
      {"list-caret-line", [](ScriptedInput& script, RecordingDialog&) { script.ClickItem(IDC_RESULTS, 3); },
       [](RecordingDialog& dialog) {
         RECT items = view::ReadListBox(dialog.Item(IDC_RESULTS))->itemsRect;
         // The list starts at item 0 and each item is one cell high, so item 3 lies three cells
         // down.
         return std::optional<POINT>{{items.left, items.top + 3}};
       }},
      {"list-scrolled-sideways-keeps-its-first-column",
       [](ScriptedInput& script, RecordingDialog& dialog) {
         script.ClickItem(IDC_RESULTS, 3)
             .Then([&dialog] { SendMessage(dialog.Item(IDC_RESULTS), LB_SETHORIZONTALEXTENT, 200); })
             .Press(VK_RIGHT);
       },
       [](RecordingDialog& dialog) {
         view::ListBoxView list = *view::ReadListBox(dialog.Item(IDC_RESULTS));
         EXPECT_GT(list.horizontalOffset, 0);
         // The text now begins left of the visible area, but the point stays on the first column
         // that can be seen.
         return std::optional<POINT>{{list.itemsRect.left, list.itemsRect.top + 3}};
       }},
      {"list-caret-line-scrolled-out-of-sight",
       [](ScriptedInput& script, RecordingDialog& dialog) {
         // With item 10 at the top, the caret on item 3 has no row on the screen, and the point
         // falls back to the corner of the items' area.
         script.ClickItem(IDC_RESULTS, 3).Then([&dialog] {
           SendMessage(dialog.Item(IDC_RESULTS), LB_SETTOPINDEX, 10);
         });
       },
       [](RecordingDialog& dialog) {
         view::ListBoxView list = *view::ReadListBox(dialog.Item(IDC_RESULTS));
         EXPECT_EQ(list.topIndex, 10);
         return std::optional<POINT>{TopLeft(list.itemsRect)};
       }},
      {"push-button-label", [](ScriptedInput& script, RecordingDialog&) { script.Press(VK_TAB); },
       [](RecordingDialog& dialog) { return LabelStart(dialog.Item(IDC_CALCULATE), "Calculate"); }},
      {"closed-drop-down-list-text", [](ScriptedInput& script, RecordingDialog&) { TabToOutput(script); },
       [](RecordingDialog& dialog) {
         return std::optional<POINT>{TopLeft(view::ReadComboBox(dialog.Item(IDC_OUTPUT))->textRect)};
       }},
      {"dropped-list-selected-row",
       [](ScriptedInput& script, RecordingDialog&) { TabToOutput(script).Press(VK_F4).Press(VK_DOWN); },
       [](RecordingDialog& dialog) {
         view::ComboBoxView box = *view::ReadComboBox(dialog.Item(IDC_OUTPUT));
         // The selection started at 0 and Down moved it to 1, which is the second row of the list.
         EXPECT_EQ(box.selection, 1);
         return std::optional<POINT>{{box.listRect.left, box.listRect.top + 1}};
       }},
      {"open-menu-highlighted-item",
       [](ScriptedInput& script, RecordingDialog&) { script.Press(VK_SPACE, Modifiers::Alt).Press(VK_DOWN); },
       [](RecordingDialog&) {
         view::MenuView menu = *view::ReadOpenMenu();
         EXPECT_EQ(menu.highlight, 1);
         EXPECT_EQ(menu.items[1].label.text, "Move");
         // The point stands one cell inside the item, not on its left edge.
         return std::optional<POINT>{{menu.items[1].rect.left + 1, menu.items[1].rect.top}};
       }},
      {"message-box-focused-button",
       [](ScriptedInput& script, RecordingDialog& dialog) {
         // The box opens inside this step and its own loop takes the steps that follow, so the Tab
         // moves from OK to Cancel and the focus is read while the box is still open.
         script.Then([&dialog] { MessageBox(dialog.Handle(), "Quit Reckoner?", "Reckoner", MB_OKCANCEL); })
             .Press(VK_TAB);
       },
       [](RecordingDialog&) { return LabelStart(GetFocus(), "Cancel"); }},
      {"minimized-window-shows-none",
       [](ScriptedInput& script, RecordingDialog& dialog) {
         script.Then([&dialog] { ShowWindow(dialog.Handle(), SW_MINIMIZE); });
       },
       [](RecordingDialog&) { return std::optional<POINT>{}; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    RecordingDialog dialog;
    std::optional<POINT> focus;
    std::optional<POINT> expected;
    ScriptedInput script;
    // Every row starts from the same contents: enough lines for a top index of 10, and an output
    // format already selected, so that one Down leads to index 1.
    script.Then([&dialog] {
      for (int line = 0; line < 30; ++line)
        SendMessage(dialog.Item(IDC_RESULTS), LB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(("line " + std::to_string(line)).c_str()));
      AddItems(dialog.Item(IDC_OUTPUT), CB_ADDSTRING, {"Normal", "Scientific", "Hexadec."});
      SendMessage(dialog.Item(IDC_OUTPUT), CB_SETCURSEL, 0);
    });
    // The order matters: the contents are filled in first, then the row's own input plays, and
    // only then is the focus point read.
    row.reach(script, dialog);
    script.Then([&] {
      // Both points are taken in the same step, so they describe the same layout.
      focus = view::FocusPoint();
      expected = row.expected(dialog);
    });
    dialog.Run(script);
    EXPECT_EQ(focus, expected);
  }
}

// What a front end asks of the shown windows
TEST_F(ViewTest, WindowsThatFitComeBackWholeOntoASmallerScreen) {
  HWND dialog = CreateDialogIndirectParam(Calculator(), 0, nullptr, 0);
  ShowWindow(dialog, SW_SHOW);
  RECT frame;
  GetWindowRect(dialog, &frame);
  const SIZE size{RectWidth(frame), RectHeight(frame)};
  MoveWindow(dialog, 50, 30, size.cx, size.cy, TRUE);
  // The needed screen is the window's size alone; its offset of (50, 30) doesn't count.
  EXPECT_EQ(view::NeededScreen(), size);
  EXPECT_TRUE(view::ProgramWindowAt({50, 30}));
  EXPECT_FALSE(view::ProgramWindowAt({49, 30}));
  // The first screen ends exactly at the window's right and bottom edges, which still fits. On the
  // second the window overshoots by 40 and 25, so it goes from (50, 30) to (10, 5). The third is
  // one cell too narrow, and nothing moves even though the height would do.
  const struct {
    const char* id;
    SIZE screen;
    std::vector<POINT> moves;
  } rows[] = {
      {"shown-whole-where-it-stands", {50 + size.cx, 30 + size.cy}, {}},
      {"moved-left-and-up-just-enough", {size.cx + 10, size.cy + 5}, {{10, 5}}},
      {"a-screen-too-small-moves-nothing", {size.cx - 1, 2 * size.cy}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    std::vector<POINT> moves;
    // The moves are only proposed and never carried out here, so each row starts with the window
    // at (50, 30).
    for (const platform::WindowMove& move : view::MovesOntoScreen(row.screen)) {
      EXPECT_EQ(move.window, dialog);
      moves.push_back(move.topLeft);
    }
    EXPECT_EQ(moves, row.moves);
  }
  // A hidden window needs no room, so the size falls to zero.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_EQ(view::NeededScreen(), SIZE{});
}

TEST_F(ViewTest, ADropWithoutAPointGoesToTheMiddleOfAWindowThatTakesFiles) {
  HWND dialog = CreateDialogIndirectParam(Calculator(), 0, nullptr, 0);
  ShowWindow(dialog, SW_SHOW);
  // The dialog is shown, but no window has agreed to take files yet.
  EXPECT_EQ(view::DropPoint(), std::nullopt);
  HWND box = GetDlgItem(dialog, IDC_EXPRESSION);
  // Only the expression box accepts files, so the middle that counts is the box's and not the
  // dialog's.
  DragAcceptFiles(box, TRUE);
  RECT rect;
  GetWindowRect(box, &rect);
  EXPECT_EQ(view::DropPoint(), (POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}));
}

}  // namespace
}  // namespace test
