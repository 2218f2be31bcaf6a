/*
 * Drives list boxes inside headless dialogs, both by scripted mouse and keyboard input and by
 * messages sent directly, and checks selection, caret, scrolling and notifications. Scripted tests
 * queue their steps first and then run the dialog's modal loop, so handles and positions are
 * looked up inside the steps, once the window exists. Direct tests create a modeless dialog and
 * need no script. Most expected numbers follow from a list that shows eight lines.
 */
#include <functional>

#include "platform/controls/ItemList.h"
#include "platform/controls/ListBoxControl.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using ListBoxTest = HeadlessDesktop;

// Gives access to the layout and the horizontal offset, which the tests read from the control
// itself. The cast is unchecked, so `window` must be an existing list box.
const platform::ListBoxControl& ListControl(HWND window) {
  return *static_cast<platform::ListBoxControl*>(platform::WindowSystem::the().Find(window)->Behavior());
}

// Asks for the count first, to size the buffer that LB_GETSELITEMS then fills. It is meant for
// lists with extended selection; the single-selection tests ask with LB_GETCURSEL or line by line
// with LB_GETSEL.
std::vector<int> Selected(HWND list) {
  std::vector<int> indices(static_cast<std::size_t>(SendMessage(list, LB_GETSELCOUNT)));
  SendMessage(list, LB_GETSELITEMS, indices.size(), reinterpret_cast<LPARAM>(indices.data()));
  return indices;
}

// One-letter texts counting up from "a"; beyond 26 they would no longer be letters.
std::vector<std::string> Letters(int count) {
  std::vector<std::string> letters;
  for (int index = 0; index < count; ++index) letters.push_back(std::string(1, static_cast<char>('a' + index)));
  return letters;
}

// The results list of dialog 500 shows eight lines; it holds ten here, "a" to "j".
class ResultsListTest : public HeadlessDesktop {
 protected:
  // The list does not exist until the dialog runs, so filling it is queued as the first step of
  // the script. Clearing the commands afterwards leaves a test with the notifications of its own
  // input.
  void SetUp() override {
    HeadlessDesktop::SetUp();
    script.Then([this] {
      AddItems(List(), LB_ADDSTRING, Letters(10));
      dialog.ClearCommands();
    });
  }
  // Looked up afresh on each call, because the handle changes with every dialog that runs.
  HWND List() const { return dialog.Item(IDC_RESULTS); }

  RecordingDialog dialog;
  ScriptedInput script;
};

// Extended selection with the mouse and the keyboard
TEST_F(ResultsListTest, ClicksAndKeysSelectLikeAnExtendedSelectionList) {
  using Steps = std::function<void(ScriptedInput&)>;
  struct Row {
    const char* id;
    Steps steps;
    std::vector<int> selected;
    int caret;
    int top;
  };
  const Modifiers shift = Modifiers::Shift;
  const Modifiers ctrl = Modifiers::Control;
  const Row rows[] = {
      {"click", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 2); }, {2}, 2, 0},
      {"click-replaces", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 2).ClickItem(IDC_RESULTS, 4); }, {4}, 4, 0},
      {"shift-click", [=](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 2).ClickItem(IDC_RESULTS, 5, shift); }, {2, 3, 4, 5}, 5, 0},
      {"shift-click-upwards", [=](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 5).ClickItem(IDC_RESULTS, 2, shift); },
       {2, 3, 4, 5}, 2, 0},
      {"shift-click-shrinks", [=](ScriptedInput& s) {
         s.ClickItem(IDC_RESULTS, 2).ClickItem(IDC_RESULTS, 6, shift).ClickItem(IDC_RESULTS, 3, shift);
       }, {2, 3}, 3, 0},
      {"ctrl-click-adds", [=](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 1).ClickItem(IDC_RESULTS, 3, ctrl); }, {1, 3}, 3, 0},
      {"ctrl-click-removes", [=](ScriptedInput& s) {
         s.ClickItem(IDC_RESULTS, 1).ClickItem(IDC_RESULTS, 3, ctrl).ClickItem(IDC_RESULTS, 1, ctrl);
       }, {3}, 1, 0},
      {"shift-from-the-ctrl-anchor", [=](ScriptedInput& s) {
         s.ClickItem(IDC_RESULTS, 1).ClickItem(IDC_RESULTS, 4, ctrl).ClickItem(IDC_RESULTS, 6, shift);
       }, {4, 5, 6}, 6, 0},
      {"first-key-takes-the-first-item", [](ScriptedInput& s) { s.Press('R', Modifiers::Alt).Press(VK_DOWN); }, {0}, 0, 0},
      {"down", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 0).Press(VK_DOWN).Press(VK_DOWN); }, {2}, 2, 0},
      {"up-stops-at-the-top", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 1).Press(VK_UP).Press(VK_UP); }, {0}, 0, 0},
      {"shift-down", [=](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 1).Press(VK_DOWN, shift).Press(VK_DOWN, shift); },
       {1, 2, 3}, 3, 0},
      {"ctrl-down-moves-the-caret-only", [=](ScriptedInput& s) {
         s.ClickItem(IDC_RESULTS, 1).Press(VK_DOWN, ctrl).Press(VK_DOWN, ctrl);
       }, {1}, 3, 0},
      {"ctrl-space-toggles", [=](ScriptedInput& s) {
         s.ClickItem(IDC_RESULTS, 1).Press(VK_DOWN, ctrl).Press(VK_SPACE, ctrl);
       }, {1, 2}, 2, 0},
      {"end-scrolls-to-the-last", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 0).Press(VK_END); }, {9}, 9, 2},
      {"home-scrolls-back", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 0).Press(VK_END).Press(VK_HOME); }, {0}, 0, 0},
      {"shift-end", [=](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 7).Press(VK_END, shift); }, {7, 8, 9}, 9, 2},
      {"page-down", [](ScriptedInput& s) { s.ClickItem(IDC_RESULTS, 0).Press(VK_NEXT); }, {8}, 8, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // The rows share one dialog object and one script. Resetting gives each an empty terminal, and
    // SetUp queues the filling again for the list of the next dialog.
    TearDown();
    SetUp();
    std::vector<int> selected;
    // No list answers -2, whereas -1 is the caret of an empty list, so a step that never ran shows
    // up as a failure.
    int caret = -2;
    int top = -2;
    row.steps(script);
    // Queued after the row's own steps, so it reads the list when their input has been handled and
    // the dialog is still up.
    script.Then([&] {
      selected = Selected(List());
      caret = static_cast<int>(SendMessage(List(), LB_GETCARETINDEX));
      top = static_cast<int>(SendMessage(List(), LB_GETTOPINDEX));
    });
    dialog.Run(script);
    EXPECT_EQ(selected, row.selected);
    EXPECT_EQ(caret, row.caret);
    EXPECT_EQ(top, row.top);
  }
}

TEST_F(ResultsListTest, ClickingTellsTheParentAndDoubleClickingSaysSo) {
  script.ClickItem(IDC_RESULTS, 1).DoubleClickItem(IDC_RESULTS, 3);
  dialog.Run(script);
  // The focus is reported once, since the second click finds it already there. The plain click
  // accounts for the first LBN_SELCHANGE and the double click for the other two, with LBN_DBLCLK
  // last.
  EXPECT_EQ(dialog.Notifications(IDC_RESULTS), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE,
                                                               LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ResultsListTest, ADoubleClickBelowTheItemsIsNoDoubleClickOfAnItem) {
  // A single item leaves empty lines beneath it. The double click on that item brings the focus to
  // the list beforehand, so the clicks below have no focus change to report and the expected list
  // can be empty.
  script.Then([this] { SendMessage(List(), LB_RESETCONTENT); AddItems(List(), LB_ADDSTRING, {"only"}); })
      .DoubleClickItem(IDC_RESULTS, 0)
      .Then([this] { dialog.ClearCommands(); });
  script.Then([this] {
    RECT first;
    SendMessage(List(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // The item's rectangle is in client coordinates and its bottom edge is already outside it, so
    // two further down is clear of the item. Mouse events take screen coordinates, hence the
    // conversion.
    POINT below{first.left + 1, first.bottom + 2};
    ClientToScreen(List(), &below);
    script.Event(platform::MousePress{platform::MouseButton::Left, below});
    script.Event(platform::MousePress{platform::MouseButton::Left, below, platform::ClickCount::Double});
  });
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_RESULTS), std::vector<WORD>{});
}

TEST_F(ResultsListTest, TheWheelScrollsThreeLinesANotch) {
  std::vector<int> tops;
  auto record = [&] { tops.push_back(static_cast<int>(SendMessage(List(), LB_GETTOPINDEX))); };
  // Ten more items make twenty, so the top index can reach 20 - 8 = 12. One notch down gives 3,
  // ten more would give 33 and stop at 12, and two notches up give 12 - 6 = 6.
  script.Then([this] { AddItems(List(), LB_ADDSTRING, Letters(10)); })
      .Wheel(IDC_RESULTS, -1)
      .Then(record)
      .Wheel(IDC_RESULTS, -10)
      .Then(record)
      .Wheel(IDC_RESULTS, 2)
      .Then(record);
  dialog.Run(script);
  EXPECT_EQ(tops, (std::vector<int>{3, 12, 6}));
}

// Dragging with the left button held
enum class Drag { Press, Move, Release };

// A mouse event at the middle of a line of the list `id`, or `above` / `below` it by that many
// device units, placed when the script reaches it.
void MouseAtLine(ScriptedInput& script, int id, Drag drag, int line, int beside = 0) {
  // The position is worked out when the script gets here, not when the step is queued, because
  // earlier steps may scroll the list and move the line. The dialog has to be the active window at
  // that moment, and `line` has to be an existing item.
  script.EventsFrom([=]() -> std::vector<platform::InputEvent> {
    HWND list = GetDlgItem(GetActiveWindow(), id);
    RECT item;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2 + beside};
    ClientToScreen(list, &point);
    switch (drag) {
      case Drag::Press:
        return {platform::MousePress{platform::MouseButton::Left, point}};
      case Drag::Move:
        return {platform::MouseMove{point}};
      case Drag::Release:
        return {platform::MouseRelease{platform::MouseButton::Left, point}};
    }
    return {};
  });
}

TEST_F(ResultsListTest, DraggingStretchesTheSelectionFromTheAnchor) {
  struct Row {
    const char* id;
    std::vector<int> clicked;  // lines clicked before, the first plainly, the others with Ctrl
    Modifiers held;            // at the press
    int pressed;
    std::vector<int> movedOver;
    std::vector<int> selected;
    int caret;
  };
  const Modifiers ctrl = Modifiers::Control;
  // While Ctrl was held at the press, lines the range leaves get back their earlier state: with 0
  // and 5 selected, pressing 3 and moving to 6 covers 3 to 6, and going back to 2 leaves 2 and 3
  // plus the old 0 and 5. Pressing a selected line with Ctrl deselects it, and the range then
  // deselects too: from 0 to 3, dragging 2 to 4 leaves 0 and 1.
  const Row rows[] = {
      {"down", {}, Modifiers::None, 2, {3, 5}, {2, 3, 4, 5}, 5},
      {"back-over-the-anchor", {}, Modifiers::None, 3, {5, 1}, {1, 2, 3}, 1},
      {"within-one-line", {}, Modifiers::None, 4, {4}, {4}, 4},
      {"shift-press-keeps-the-anchor", {1}, Modifiers::Shift, 3, {4}, {1, 2, 3, 4}, 4},
      {"ctrl-adds-a-range", {0}, ctrl, 4, {6}, {0, 4, 5, 6}, 6},
      {"ctrl-range-shrinks-back-to-what-was", {0, 5}, ctrl, 3, {6, 2}, {0, 2, 3, 5}, 2},
      {"ctrl-from-a-selected-line-deselects", {0, 1, 2, 3}, ctrl, 2, {4}, {0, 1}, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    TearDown();
    SetUp();
    for (std::size_t i = 0; i < row.clicked.size(); ++i)
      script.ClickItem(IDC_RESULTS, row.clicked[i], i == 0 ? Modifiers::None : ctrl);
    // The modifier is down for the press alone and released before the first move, so the drag has
    // to keep the mode it started with.
    if (HasModifier(row.held, Modifiers::Shift)) script.KeyDown(VK_SHIFT);
    if (HasModifier(row.held, ctrl)) script.KeyDown(VK_CONTROL);
    MouseAtLine(script, IDC_RESULTS, Drag::Press, row.pressed);
    if (HasModifier(row.held, Modifiers::Shift)) script.KeyUp(VK_SHIFT);
    if (HasModifier(row.held, ctrl)) script.KeyUp(VK_CONTROL);
    for (int line : row.movedOver) MouseAtLine(script, IDC_RESULTS, Drag::Move, line);
    MouseAtLine(script, IDC_RESULTS, Drag::Release, row.movedOver.back());
    // Once released, the mouse moves freely.
    MouseAtLine(script, IDC_RESULTS, Drag::Move, 8);
    std::vector<int> selected;
    int caret = -2;
    script.Then([&] {
      selected = Selected(List());
      caret = static_cast<int>(SendMessage(List(), LB_GETCARETINDEX));
      // The release must give the mouse capture back, or the list would go on receiving moves.
      EXPECT_EQ(GetCapture(), HWND{0});
    });
    dialog.Run(script);
    EXPECT_EQ(selected, row.selected);
    EXPECT_EQ(caret, row.caret);
  }
}

TEST_F(ResultsListTest, DraggingOutOfTheListScrollsALineAMove) {
  std::vector<int> tops;
  std::vector<std::vector<int>> selections;
  auto record = [&] {
    tops.push_back(static_cast<int>(SendMessage(List(), LB_GETTOPINDEX)));
    selections.push_back(Selected(List()));
  };
  script.Then([this] { SendMessage(List(), LB_SETTOPINDEX, 1); });
  MouseAtLine(script, IDC_RESULTS, Drag::Press, 2);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 1, -1);  // above the list
  script.Then(record);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 0, -1);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 0, -1);
  script.Then(record);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 7, 1);  // below it
  script.Then(record);
  MouseAtLine(script, IDC_RESULTS, Drag::Release, 7, 1);
  dialog.Run(script);
  EXPECT_EQ(tops, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(selections, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 2}, {2, 3, 4, 5, 6, 7, 8}}));
}

TEST_F(ResultsListTest, EachLineReachedByDraggingTellsTheParent) {
  MouseAtLine(script, IDC_RESULTS, Drag::Press, 1);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 1);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 2);
  MouseAtLine(script, IDC_RESULTS, Drag::Move, 3);
  MouseAtLine(script, IDC_RESULTS, Drag::Release, 3);
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_RESULTS),
            (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

// The list box messages
TEST_F(ListBoxTest, ItemsKeepTheirTextAndDataInOrder) {
  RecordingDialog dialog;
  dialog.Create();
  HWND list = dialog.Item(IDC_RESULTS);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("2+3 = 5")), 0);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(";note")), 1);
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first")), 0);
  // An index past the end is refused, and the count of 3 below shows that nothing was added.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 7, reinterpret_cast<LPARAM>("far")), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT), 3);
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 6), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1), 6);
  // Data that was never set reads as 0.
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2), 0);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 3), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 3, 1), LB_ERR);
  char text[16];
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1), 7);
  // The message carries no buffer size, so `text` must have room for the whole item and its NUL,
  // here 7 + 1 of 16 bytes. The NUL is not part of the answer.
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_STREQ(text, "2+3 = 5");
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
  // The answer is the number of items left. The data moves along with its item, so the 6 set at
  // index 1 is now found at index 0.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0), 6);
}

TEST_F(ListBoxTest, SelectionMessagesSelectAndReportInAscendingOrder) {
  RecordingDialog dialog;
  dialog.Create();
  HWND list = dialog.Item(IDC_RESULTS);
  AddItems(list, LB_ADDSTRING, Letters(8));
  SendMessage(list, LB_SETSEL, TRUE, 6);
  SendMessage(list, LB_SETSEL, TRUE, 1);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 6}));
  int one = -1;
  // Two lines are selected but there is room for one, so the list writes the lower index and
  // answers how many it wrote.
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&one)), 1);
  EXPECT_EQ(one, 1);
  // Index -1 stands for all items.
  SendMessage(list, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 0);
  // The low word holds one end and the high word the other, and they may come in either order: 5
  // and 2 select 2 to 5. An end beyond the list, such as 99 below, is cut to the last item.
  SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELONG(5, 2));
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 4, 5}));
  SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELONG(0, 99));
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 8);
  EXPECT_EQ(SendMessage(list, LB_GETSEL, 7), 1);
  EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 8), LB_ERR);
  // All eight items are selected here, so deleting one must also lower the selection count to 7.
  SendMessage(list, LB_DELETESTRING, 3);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 7);
  SendMessage(list, LB_RESETCONTENT);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT), 0);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 0);
}

TEST_F(ListBoxTest, TheTopIndexIsLimitedToTheScrollRange) {
  struct Row {
    const char* id;
    int items;
    int requested;
    LRESULT answer;
    int top;
  };
  // With twenty items the range ends at 20 - 8 = 12. An existing line beyond it is accepted but
  // cut to 12, as with 15 and 19, while an index that names no item is an error and leaves the top
  // at 0.
  const Row rows[] = {
      {"all-lines-fit", 3, 1, LB_OKAY, 0},
      {"within-the-range", 20, 5, LB_OKAY, 5},
      {"beyond-the-range", 20, 15, LB_OKAY, 12},
      {"last-line", 20, 19, LB_OKAY, 12},
      {"no-such-line", 20, 20, LB_ERR, 0},
      {"negative", 20, -1, LB_ERR, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Each row needs a fresh list whose top index is 0, since the refused requests are checked
    // against that start.
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    dialog.Create();
    HWND list = dialog.Item(IDC_RESULTS);
    AddItems(list, LB_ADDSTRING, Letters(row.items));
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row.requested)), row.answer);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), row.top);
  }
}

TEST_F(ListBoxTest, TheVisibleCountIsTheWholeRowsTheScrollBarsLeave) {
  struct Row {
    const char* id;
    int height;
    int extent;
    LRESULT rows;
  } rows[] = {
      {"no-bar", 6, 0, 6},
      {"horizontal-bar-takes-a-row", 6, 500, 5},
      {"one-row-stays", 1, 500, 1},
  };
  // The extent of 500 is wider than the list and brings up the horizontal bar, which takes one of
  // six rows. A list just one row high keeps that row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    dialog.Create();
    HWND list = dialog.Item(IDC_RESULTS);
    AddItems(list, LB_ADDSTRING, Letters(20));
    RECT frame = platform::WindowSystem::the().Find(list)->Frame();
    // Changes the height alone; position and width come from the current frame.
    MoveWindow(list, frame.left, frame.top, frame.right - frame.left, row.height, TRUE);
    SendMessage(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(row.extent));
    EXPECT_EQ(SendMessage(list, LB_GETVISIBLECOUNT), row.rows);
  }
}

TEST_F(ListBoxTest, ResetContentForgetsTheLinesButNotTheHorizontalExtent) {
  RecordingDialog dialog;
  dialog.Create();
  HWND list = dialog.Item(IDC_RESULTS);
  AddItems(list, LB_ADDSTRING, Letters(20));
  SendMessage(list, LB_SETTOPINDEX, 10);
  SendMessage(list, LB_SETHORIZONTALEXTENT, 90);
  SendMessage(list, LB_RESETCONTENT);
  // The caret goes back to -1 along with the top index, because no item is left for either to
  // refer to. The extent of 90 stays until it is set again.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 0);
  EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT), 90);
  EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), -1);
}

// Horizontal scrolling over the horizontal extent
TEST_F(ResultsListTest, AWideExtentShowsTheHorizontalBarAndScrollsSideways) {
  std::vector<int> offsets;
  int rowsWithBar = 0;
  auto record = [&] { offsets.push_back(ListControl(List()).HorizontalOffset()); };
  script.Then([this] { SendMessage(List(), LB_SETHORIZONTALEXTENT, 80); })
      .Then([&] {
        EXPECT_EQ(SendMessage(List(), LB_GETHORIZONTALEXTENT), 80);
        rowsWithBar = ListControl(List()).Layout(*platform::WindowSystem::the().Find(List())).rows;
      })
      .ClickItem(IDC_RESULTS, 0)
      .Press(VK_RIGHT)
      .Press(VK_RIGHT)
      .Then(record)
      .Press(VK_LEFT)
      .Then(record)
      .Then([this] { SendMessage(List(), LB_SETHORIZONTALEXTENT, 500); })
      .Press(VK_END);
  // Forty steps from offset 1 give 41. That needs the extent of 500, since 80 would stop at 80 -
  // 49 = 31, and it shows that the End key left the offset alone.
  for (int step = 0; step < 40; ++step) script.Press(VK_RIGHT);
  script.Then(record).Then([this] { SendMessage(List(), LB_SETHORIZONTALEXTENT, 10); }).Then(record);
  dialog.Run(script);
  // Eight lines less the bar's row; the vertical bar takes a column of the list's fifty.
  EXPECT_EQ(rowsWithBar, 7);
  // The last extent, 10, fits into the visible columns, so the offset falls back to 0 without any
  // key.
  EXPECT_EQ(offsets, (std::vector<int>{2, 1, 41, 0}));
}

TEST_F(ResultsListTest, ClickingTheScrollBarsScrolls) {
  std::vector<int> tops;
  std::vector<int> offsets;
  script.Then([this] { SendMessage(List(), LB_SETHORIZONTALEXTENT, 80); }).Then([&] {
    // Read in a step after the one that sets the extent, so that the layout already includes the
    // horizontal bar.
    platform::ListBoxLayout layout = ListControl(List()).Layout(*platform::WindowSystem::the().Find(List()));
    auto click = [&](POINT point) {
      ClientToScreen(List(), &point);
      script.Event(platform::MousePress{platform::MouseButton::Left, point});
      script.Event(platform::MouseRelease{platform::MouseButton::Left, point});
      // Runs after the step around it has returned, so it may refer to the test's own variables
      // but not to `layout` or `point`.
      script.Then([&] {
        tops.push_back(static_cast<int>(SendMessage(List(), LB_GETTOPINDEX)));
        offsets.push_back(ListControl(List()).HorizontalOffset());
      });
    };
    const RECT& vertical = layout.verticalBar;
    const RECT& horizontal = layout.horizontalBar;
    // The right and bottom edges lie just outside a rectangle, so the last cell of a bar is at
    // edge - 1.
    click({vertical.left, vertical.bottom - 1});  // the down arrow
    click({vertical.left, vertical.top});         // the up arrow
    click({horizontal.right - 1, horizontal.top});  // the right arrow
    click({horizontal.right - 3, horizontal.top});  // the track right of the middle: a page
  });
  dialog.Run(script);
  EXPECT_EQ(tops, (std::vector<int>{1, 0, 0, 0}));
  // The right arrow moves one column. A page from there would pass the end, so it stops at 80 - 49
  // = 31, the extent less the visible columns.
  EXPECT_EQ(offsets, (std::vector<int>{0, 0, 1, 31}));
}

// A list box without extended selection
const resources::ControlTemplate kSingleControls[] = {
    {resources::ControlClass::ListBox, 10, "", 0, 0, 40, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY},
};
// The list's style has no extended selection flag, so control 10 holds one selected item at a
// time.
const resources::DialogTemplate kSingle{WS_POPUP, 0, 0, 40, 40, "", 8, "", kSingleControls};

TEST_F(ListBoxTest, ASingleSelectionListKeepsOneItemSelected) {
  RecordingDialog dialog;
  std::vector<LRESULT> current;
  ScriptedInput script;
  script.Then([&] { AddItems(dialog.Item(10), LB_ADDSTRING, Letters(4)); })
      .ClickItem(10, 1)
      .ClickItem(10, 3, Modifiers::Control)
      .Then([&] { current.push_back(SendMessage(dialog.Item(10), LB_GETCURSEL)); })
      .Press(VK_UP)
      .Then([&] {
        current.push_back(SendMessage(dialog.Item(10), LB_GETCURSEL));
        current.push_back(SendMessage(dialog.Item(10), LB_SETSEL, TRUE, 0));
        current.push_back(SendMessage(dialog.Item(10), LB_SETCURSEL, 0));
        current.push_back(SendMessage(dialog.Item(10), LB_GETSEL, 2));
      });
  dialog.Run(script, kSingle);
  EXPECT_EQ(current, (std::vector<LRESULT>{3, 2, LB_ERR, 0, 0}));
}

TEST_F(ListBoxTest, DraggingInASingleSelectionListMovesTheSelection) {
  RecordingDialog dialog;
  std::vector<int> selected;
  ScriptedInput script;
  script.Then([&] { AddItems(dialog.Item(10), LB_ADDSTRING, Letters(4)); });
  MouseAtLine(script, 10, Drag::Press, 0);
  MouseAtLine(script, 10, Drag::Move, 2);
  MouseAtLine(script, 10, Drag::Release, 2);
  script.Then([&] {
    for (int line = 0; line < 4; ++line)
      if (SendMessage(dialog.Item(10), LB_GETSEL, static_cast<WPARAM>(line)) > 0) selected.push_back(line);
  });
  dialog.Run(script, kSingle);
  EXPECT_EQ(selected, std::vector<int>{2});
}

// A full list refuses items
TEST_F(ListBoxTest, AFullListRefusesItemsAndKeepsTheOthers) {
  // The argument is the most items the list may hold. Once there are two, both Append and Insert
  // answer with no index and leave the items and their order as they were.
  platform::ItemList items(2);
  EXPECT_EQ(items.Append("a"), 0);
  EXPECT_EQ(items.Insert(0, "b"), 0);
  EXPECT_EQ(items.Append("c"), std::nullopt);
  EXPECT_EQ(items.Insert(0, "d"), std::nullopt);
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(items[0].text, "b");
  EXPECT_EQ(items[1].text, "a");
}

}  // namespace
}  // namespace test
