/*
 * Checks that the window system reports what happens to windows, controls, lists, menus and
 * message boxes: the change is announced to listeners, the change count rises and the affected
 * window is marked for repainting. The fixture's listener collects every event in m_events. Most
 * tests therefore prepare the window first, paint it and clear the events, and only then act, so
 * that what they see belongs to the action alone. The list tests also check that a whole ItemList
 * is handed over as one change or not at all.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/controls/ItemList.h"
#include "platform/gdi/Pictures.h"
#include "platform/menus/Menu.h"
#include "platform/menus/MenuTracking.h"
#include "platform/messagebox/MessageBox.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::Change;
using platform::ChangeEvent;
using platform::WindowSystem;

// Records every change announced during a test.
class ChangeTest : public HeadlessDesktop {
 protected:
  void SetUp() override {
    HeadlessDesktop::SetUp();
    // Added after the base set-up, and it must stay registered through WindowSystem::Reset, since
    // several tests reset for each row and still expect events here.
    m_listener = WindowSystem::the().AddChangeListener([this](const ChangeEvent& event) { m_events.push_back(event); });
  }
  void TearDown() override {
    // The listener writes into this fixture, so it has to be gone before the fixture is destroyed.
    WindowSystem::the().RemoveChangeListener(m_listener);
    HeadlessDesktop::TearDown();
  }

  // Looks for the kind of change and the window anywhere in the events and ignores item positions.
  // One action may announce several changes, and the others do not matter here.
  bool Announced(Change change, HWND window) const {
    return std::any_of(m_events.begin(), m_events.end(),
                       [&](const ChangeEvent& event) { return event.change == change && event.window == window; });
  }

  // In the order of announcement. Tests that compare the whole list clear it just before the
  // action.
  std::vector<ChangeEvent> m_events;

 private:
  int m_listener = -1;
};

// Every window painted, so that an invalidation shows.
void PaintEverything(HWND window) {
  UpdateWindow(window);
  // Goes through the direct children only, by way of the sibling chain. Grandchildren would need a
  // further level.
  for (HWND child = GetWindow(window, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) UpdateWindow(child);
}

// Messages carry a text as a number, so the characters must stay alive until SendMessage returns.
// The literals used here always do.
LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Each change that a window shows marks it for repainting, counts, and is announced
TEST_F(ChangeTest, EveryShownStateChangeInvalidatesCountsAndIsAnnounced) {
  // One state change: prepare brings the control to the starting point, act makes the change, and
  // change is the announcement expected for the control.
  struct Row {
    const char* id;
    int control;  // 0: the dialog itself
    std::function<void(HWND dialog, HWND control)> prepare;
    std::function<void(HWND dialog, HWND control)> act;
    Change change;
    HWND repainted = 0;  // another window that must repaint, besides the control
  };
  auto nothing = [](HWND, HWND) {};
  auto threeItems = [](HWND, HWND control) {
    // List boxes and combo boxes use different messages to add an item, so the control's kind
    // decides which one is sent.
    UINT add = platform::WindowSystem::the().Find(control)->Kind() == platform::WindowKind::ListBox ? LB_ADDSTRING
                                                                                                      : CB_ADDSTRING;
    AddItems(control, add, {"a", "b", "c"});
  };
  auto manyLines = [](HWND, HWND control) {
    for (int line = 0; line < 40; ++line) SendMessage(control, LB_ADDSTRING, 0, Text("line"));
  };
  const Row rows[] = {
      {"edit-text-set", IDC_EXPRESSION, nothing, [](HWND, HWND c) { SetWindowText(c, "12"); }, Change::TextChanged},
      {"edit-text-typed", IDC_EXPRESSION, nothing, [](HWND, HWND c) { SendMessage(c, WM_CHAR, 'x'); }, Change::TextChanged},
      {"edit-selection", IDC_EXPRESSION, [](HWND, HWND c) { SetWindowText(c, "1234"); },
       [](HWND, HWND c) { SendMessage(c, CB_SETEDITSEL, 0, MAKELONG(1, 3)); }, Change::SelectionMoved},
      {"edit-caret", IDC_EXPRESSION, [](HWND, HWND c) { SetWindowText(c, "1234"); },
       [](HWND, HWND c) { SendMessage(c, WM_KEYDOWN, VK_END); }, Change::CaretMoved},
      {"edit-clear", IDC_EXPRESSION,
       [](HWND, HWND c) {
         // With the first two characters selected, clearing turns "1234" into "34". Without a
         // selection there would be nothing to clear and no change to announce.
         SetWindowText(c, "1234");
         SendMessage(c, CB_SETEDITSEL, 0, MAKELONG(0, 2));
       },
       [](HWND, HWND c) { SendMessage(c, WM_CLEAR); }, Change::TextChanged},
      {"combo-item-added", IDC_EXPRESSION, nothing, [](HWND, HWND c) { SendMessage(c, CB_ADDSTRING, 0, Text("1+1")); },
       Change::ItemsAdded},
      {"combo-item-removed", IDC_EXPRESSION, threeItems, [](HWND, HWND c) { SendMessage(c, CB_DELETESTRING, 1); },
       Change::ItemsRemoved},
      {"combo-emptied", IDC_EXPRESSION, threeItems, [](HWND, HWND c) { SendMessage(c, CB_RESETCONTENT); },
       Change::ItemsRemoved},
      {"combo-dropped", IDC_OUTPUT, nothing, [](HWND, HWND c) { SendMessage(c, CB_SHOWDROPDOWN, TRUE); },
       Change::StateChanged},
      {"drop-down-list-value", IDC_OUTPUT, threeItems, [](HWND, HWND c) { SendMessage(c, CB_SETCURSEL, 2); },
       Change::ValueChanged},
      {"drop-down-list-value-by-key", IDC_OUTPUT,
       [=](HWND d, HWND c) {
         threeItems(d, c);
         // Starts from the first item, so that the Down key has a next one to move to.
         SendMessage(c, CB_SETCURSEL, 0);
       },
       [](HWND, HWND c) { SendMessage(c, WM_KEYDOWN, VK_DOWN); }, Change::ValueChanged},
      {"drop-down-list-emptied-value", IDC_OUTPUT,
       [=](HWND d, HWND c) {
         threeItems(d, c);
         // An item has to be chosen first, or removing the choice with -1 would change nothing.
         SendMessage(c, CB_SETCURSEL, 1);
       },
       [](HWND, HWND c) { SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(-1)); }, Change::ValueChanged},
      {"list-line-added", IDC_RESULTS, nothing, [](HWND, HWND c) { SendMessage(c, LB_ADDSTRING, 0, Text("1 = 1")); },
       Change::ItemsAdded},
      {"list-line-removed", IDC_RESULTS, threeItems, [](HWND, HWND c) { SendMessage(c, LB_DELETESTRING, 0); },
       Change::ItemsRemoved},
      {"list-emptied", IDC_RESULTS, threeItems, [](HWND, HWND c) { SendMessage(c, LB_RESETCONTENT); },
       Change::ItemsRemoved},
      {"list-selected", IDC_RESULTS, threeItems, [](HWND, HWND c) { SendMessage(c, LB_SETSEL, TRUE, 1); },
       Change::ItemsSelected},
      {"list-range-selected", IDC_RESULTS, threeItems,
       [](HWND, HWND c) { SendMessage(c, LB_SELITEMRANGE, TRUE, MAKELONG(0, 2)); }, Change::ItemsSelected},
      {"list-caret", IDC_RESULTS, threeItems, [](HWND, HWND c) { SendMessage(c, LB_SETCARETINDEX, 2); },
       Change::CaretMoved},
      {"list-scrolled", IDC_RESULTS, manyLines, [](HWND, HWND c) { SendMessage(c, LB_SETTOPINDEX, 20); },
       Change::Scrolled},
      {"list-extent", IDC_RESULTS, nothing, [](HWND, HWND c) { SendMessage(c, LB_SETHORIZONTALEXTENT, 500); },
       Change::Scrolled},
      {"list-line-by-key", IDC_RESULTS, threeItems, [](HWND, HWND c) { SendMessage(c, WM_KEYDOWN, VK_DOWN); },
       Change::ItemsSelected},
      {"button-pressed", IDC_CALCULATE, nothing, [](HWND, HWND c) { SendMessage(c, BM_SETSTATE, TRUE); },
       Change::StateChanged},
      {"button-made-default-without-repaint-asked", IDCANCEL, nothing,
       [](HWND, HWND c) { SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE); }, Change::StateChanged},
      {"default-moves-with-the-focus", IDCANCEL, nothing, [](HWND, HWND c) { SetFocus(c); }, Change::StateChanged},
      {"button-disabled", ID_HELP, nothing, [](HWND, HWND c) { EnableWindow(c, FALSE); }, Change::StateChanged},
      {"label-text", IDC_LINE_NUMBERS, [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
       [](HWND, HWND c) { SetWindowText(c, "9"); }, Change::TextChanged},
      {"static-icon", IDC_LINE_NUMBERS, [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
       [](HWND, HWND c) { SendMessage(c, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(IDI_CALCULATOR))); },
       Change::ValueChanged},
      {"window-shown", IDC_LINE_NUMBERS, nothing, [](HWND, HWND c) { ShowWindow(c, SW_SHOW); }, Change::WindowShown},
      {"window-hidden-shows-what-it-covered", IDC_LINE_NUMBERS, [](HWND, HWND c) { ShowWindow(c, SW_SHOW); },
       [](HWND, HWND c) { ShowWindow(c, SW_HIDE); }, Change::WindowHidden},
      {"window-moved", ID_HELP, nothing, [](HWND, HWND c) { MoveWindow(c, 1, 1, 5, 1, TRUE); }, Change::WindowMoved},
      {"focus", IDC_RESULTS, nothing, [](HWND, HWND c) { SetFocus(c); }, Change::FocusMoved},
      {"caption", 0, nothing, [](HWND d, HWND) { SetWindowText(d, "Other"); }, Change::TextChanged},
      {"minimized", 0, nothing, [](HWND d, HWND) { ShowWindow(d, SW_MINIMIZE); }, Change::StateChanged},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Starts each row without the windows, focus and list contents of the one before, so rows can
    // be added or moved freely.
    WindowSystem::the().Reset();
    RecordingDialog calculator;
    HWND dialog = calculator.Create();
    // Rows with control 0 act on the dialog, which then serves as its own control in the checks
    // below.
    HWND control = row.control == 0 ? dialog : calculator.Item(row.control);
    row.prepare(dialog, control);
    // The preparation also invalidates windows and announces changes. Painting and clearing must
    // come after it and before the action, or the checks could pass on what the preparation left
    // behind.
    PaintEverything(dialog);
    m_events.clear();
    std::uint64_t count = WindowSystem::the().ChangeCount();
    row.act(dialog, control);
    bool shown = IsWindowVisible(control) != FALSE;
    // A hidden window has nothing of its own to repaint. After hiding the label, it is the dialog
    // that must redraw the area it covered.
    EXPECT_TRUE(WindowSystem::the().IsInvalid(shown ? control : GetParent(control)));
    // Only a rise is required, since a single action such as moving the focus may count as several
    // changes.
    EXPECT_GT(WindowSystem::the().ChangeCount(), count);
    EXPECT_TRUE(Announced(row.change, control)) << "no change " << static_cast<int>(row.change);
  }
}

TEST_F(ChangeTest, NothingIsAnnouncedWhenNothingChanges) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  AddItems(calculator.Item(IDC_RESULTS), LB_ADDSTRING, {"a", "b"});
  SendMessage(calculator.Item(IDC_RESULTS), LB_SETCARETINDEX, 1);
  PaintEverything(dialog);
  m_events.clear();
  std::uint64_t count = WindowSystem::the().ChangeCount();
  SendMessage(calculator.Item(IDC_RESULTS), LB_SETCARETINDEX, 1);
  SendMessage(calculator.Item(IDC_RESULTS), LB_SETTOPINDEX, 0);
  // The Cancel button already has the plain style, so even with a repaint requested this must not
  // count as a change.
  SendMessage(calculator.Item(IDCANCEL), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  // Reading the count and the text must be free of side effects as well.
  SendMessage(calculator.Item(IDC_EXPRESSION), CB_GETCOUNT);
  char buffer[8];
  GetWindowText(calculator.Item(IDC_EXPRESSION), buffer, sizeof buffer);
  EXPECT_EQ(m_events, std::vector<ChangeEvent>{});
  EXPECT_EQ(WindowSystem::the().ChangeCount(), count);
}

// A list filled beforehand is appended at once, to a list box and to a combo box's list, as one
// change: taken whole by an empty one, copied after the items of another, whose selection stays;
// a list without room for all of it takes none. Many items are read at once as they are, and
// reading changes nothing
TEST_F(ChangeTest, AListHandedOverIsOneChangeAllOrNothingAndIsReadBackAtOnce) {
  // Both kinds of control go through the same steps with their own messages. For the list box
  // select and getSelection mean the caret, for the combo box the chosen item.
  struct Row {
    const char* id;
    int control;
    UINT addMany, getText, getMany, select, getSelection;
  } rows[] = {
      {"list-box", IDC_RESULTS, LB_ADDITEMS, LB_GETTEXT, LB_GETSTRINGS, LB_SETCARETINDEX, LB_GETCARETINDEX},
      {"combo-box", IDC_EXPRESSION, CB_ADDITEMS, CB_GETLBTEXT, CB_GETSTRINGS, CB_SETCURSEL, CB_GETCURSEL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    // The capacity applies to lists created while it is set, so the dialog must be created between
    // these two calls. Restoring the default right away keeps the lists made later, here and in
    // other tests, at their normal size.
    platform::ItemList::SetCapacityOfNewLists(6);
    RecordingDialog calculator;
    calculator.Create();
    platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
    HWND control = calculator.Item(row.control);
    // Passes the address of the list. On success the result is the index of the first item added
    // and the list handed over is left empty.
    auto handOver = [&](platform::ItemList& list) {
      return SendMessage(control, row.addMany, 0, reinterpret_cast<LPARAM>(&list));
    };
    PaintEverything(calculator.Handle());
    m_events.clear();
    platform::ItemList none;
    // An empty list is no error, but it is no change either: nothing may be announced.
    EXPECT_EQ(handOver(none), 0);
    EXPECT_EQ(m_events, std::vector<ChangeEvent>{});

    platform::ItemList first;
    first.Append("x");
    first.Append("y");
    // Marks an item so that the check below can show that the mark does not travel with it.
    first.SetSelected(1, true);
    EXPECT_EQ(handOver(first), 0);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(m_events, (std::vector<ChangeEvent>{{Change::ItemsAdded, control, 0, 1}}));
    if (row.control == IDC_RESULTS) {
      EXPECT_EQ(SendMessage(control, LB_GETSELCOUNT), 0) << "handed over unselected";
    }
    // Chooses "y" at index 1, which must still be chosen after three more items have been
    // appended.
    SendMessage(control, row.select, 1);
    PaintEverything(calculator.Handle());
    m_events.clear();

    platform::ItemList added;
    // The second argument is the item's data. Items appended without it have 0, as read back
    // below.
    added.Append("2+3 = 5", 6);
    added.Append("a");
    added.Append("");
    // Two items are there already, so the new ones begin at index 2 and the single event covers 2
    // to 4.
    EXPECT_EQ(handOver(added), 2);
    EXPECT_EQ(added.Count(), 0);
    EXPECT_EQ(m_events, (std::vector<ChangeEvent>{{Change::ItemsAdded, control, 2, 4}}));
    EXPECT_TRUE(WindowSystem::the().IsInvalid(control));
    std::vector<std::string> texts;
    char text[16];
    // Reads until the first negative result, which comes at the index after the last item. The
    // empty text has length 0 and so does not end the loop early.
    for (int index = 0; SendMessage(control, row.getText, index, reinterpret_cast<LPARAM>(text)) >= 0; ++index)
      texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "y", "2+3 = 5", "a", ""}));
    if (row.control == IDC_RESULTS) {
      EXPECT_EQ(SendMessage(control, LB_GETITEMDATA, 2), 6);
      EXPECT_EQ(SendMessage(control, LB_GETITEMDATA, 3), 0);
    }
    EXPECT_EQ(SendMessage(control, row.getSelection), 1);

    m_events.clear();
    ListEntry read[8];
    auto readFrom = [&](int from, int room) {
      // Names the first item wanted, the number of entries there is room for and where to put
      // them. The result is how many were filled in.
      ListEntries entries{from, room, read};
      return SendMessage(control, row.getMany, 0, reinterpret_cast<LPARAM>(&entries));
    };
    // From index 1 of five items only four remain, although there is room for eight. The assertion
    // stops here on failure, because the lines below look at exactly these four entries.
    ASSERT_EQ(readFrom(1, 8), 4);
    EXPECT_EQ(read[0].text, "y");
    EXPECT_EQ(read[1].text, "2+3 = 5");
    EXPECT_EQ(read[2].text, "a");
    EXPECT_EQ(read[3].text, "");
    if (row.control == IDC_RESULTS) {
      EXPECT_EQ(read[1].data, 6u);
    }
    // Here the room is the limit: two entries are filled although five items exist.
    EXPECT_EQ(readFrom(0, 2), 2);
    EXPECT_EQ(read[1].text, "y");
    // Starting right behind the last item is allowed and yields nothing. One further, or before
    // the first, is an error.
    EXPECT_EQ(readFrom(5, 8), 0);
    EXPECT_EQ(readFrom(6, 8), LB_ERR);
    EXPECT_EQ(readFrom(-1, 8), LB_ERR);
    EXPECT_EQ(m_events, std::vector<ChangeEvent>{});

    // Five items of six are taken, so one of these two would still fit. That shows the list is
    // refused as a whole and not filled up to the limit.
    platform::ItemList tooMany;
    tooMany.Append("b");
    tooMany.Append("c");
    EXPECT_EQ(handOver(tooMany), LB_ERRSPACE);
    EXPECT_EQ(tooMany.Count(), 2) << "the list handed over stays as it was";
    EXPECT_EQ(SendMessage(control, row.addMany, 0, 0), LB_ERR);
    // Index 5 is where "b" would stand if part of the list had been taken.
    EXPECT_EQ(SendMessage(control, row.getText, 5, reinterpret_cast<LPARAM>(text)), LB_ERR) << "none of them taken";
    EXPECT_EQ(m_events, std::vector<ChangeEvent>{});
  }
}

// A list filled beforehand is inserted at once into a combo box's list, before an item and in its
// order, as one change: the selection stays with its item, and a list without room for all of it
// leaves both lists as they were
TEST_F(ChangeTest, AListInsertedIntoAComboBoxIsOneChangeInItsOrderAllOrNothing) {
  // A limit of six again, in force only while the dialog is created. Five items will be in the box
  // when the list that does not fit arrives.
  platform::ItemList::SetCapacityOfNewLists(6);
  RecordingDialog calculator;
  calculator.Create();
  platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
  HWND box = calculator.Item(IDC_EXPRESSION);
  // The position goes in the first parameter and the list in the second. On success the result is
  // the position of the first inserted item.
  auto insert = [&](int index, platform::ItemList& list) {
    return SendMessage(box, CB_INSERTITEMS, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&list));
  };
  auto items = [&] {
    std::vector<std::string> texts;
    char text[16];
    for (int index = 0; SendMessage(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)) >= 0; ++index)
      texts.push_back(text);
    return texts;
  };
  platform::ItemList first;
  first.Append("c");
  first.Append("d");
  EXPECT_EQ(insert(0, first), 0);
  // Selects "d". Each insertion before it must now move the selected index along.
  SendMessage(box, CB_SETCURSEL, 1);
  PaintEverything(calculator.Handle());
  m_events.clear();

  platform::ItemList front;
  front.Append("a");
  front.Append("b");
  // Two items go in front of "c" and "d", so the selected index rises from 1 to 3, and the event
  // covers the new items at 0 and 1.
  EXPECT_EQ(insert(0, front), 0);
  EXPECT_EQ(front.Count(), 0);
  EXPECT_EQ(m_events, (std::vector<ChangeEvent>{{Change::ItemsAdded, box, 0, 1}}));
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), 3) << "the selection stays with \"d\"";
  platform::ItemList middle;
  middle.Append("m");
  // Goes in before "d", which stands at 3, and pushes it and the selection to 4.
  EXPECT_EQ(insert(3, middle), 3);
  EXPECT_EQ(items(), (std::vector<std::string>{"a", "b", "c", "m", "d"}));
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), 4);

  m_events.clear();
  platform::ItemList tooMany;
  tooMany.Append("x");
  tooMany.Append("y");
  // Five items and two more make seven, one above the limit, so both lists must stay untouched.
  EXPECT_EQ(insert(0, tooMany), CB_ERRSPACE);
  EXPECT_EQ(tooMany.Count(), 2) << "the list handed over stays as it was";
  // Position 6 lies beyond the end at 5, and the list is still too long. The answer is the general
  // error, so a bad position takes precedence over missing room.
  EXPECT_EQ(insert(6, tooMany), CB_ERR);
  EXPECT_EQ(items(), (std::vector<std::string>{"a", "b", "c", "m", "d"}));
  EXPECT_EQ(m_events, std::vector<ChangeEvent>{});
}

// Windows come, go and take turns being active
TEST_F(ChangeTest, TheLifeOfWindowsIsAnnouncedInOrder) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  auto created = std::count_if(m_events.begin(), m_events.end(),
                               [](const ChangeEvent& event) { return event.change == Change::WindowCreated; });
  // Exactly one event for the dialog and one for each control of its template.
  EXPECT_EQ(created, 1 + static_cast<long>(Calculator().controls.size()));
  // The dialog must be announced before its controls, so that a listener knows the parent when the
  // children arrive.
  EXPECT_EQ(m_events.front(), (ChangeEvent{Change::WindowCreated, dialog}));
  EXPECT_TRUE(Announced(Change::WindowShown, dialog));
  EXPECT_TRUE(Announced(Change::WindowActivated, dialog));
  EXPECT_TRUE(Announced(Change::FocusMoved, calculator.Item(IDC_EXPRESSION)));
  m_events.clear();
  // Fetched beforehand, because the handle is still needed for comparison once the window is
  // destroyed.
  HWND box = calculator.Item(IDC_EXPRESSION);
  DestroyWindow(dialog);
  EXPECT_TRUE(Announced(Change::WindowDestroyed, dialog));
  EXPECT_TRUE(Announced(Change::WindowDestroyed, box));
  // Window 0 stands for none: with the dialog gone, nothing has the focus and no window is active.
  EXPECT_TRUE(Announced(Change::FocusMoved, 0));
  EXPECT_TRUE(Announced(Change::WindowActivated, 0));
}

// Menus and message boxes are announced to their owner and repaint it
TEST_F(ChangeTest, AnOpenMenuAnnouncesItsOpeningHighlightsAndClosing) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HMENU menu = platform::CreateMenuObject({{MF_STRING, 1, "&One", nullptr}, {MF_STRING, 2, "&Two", nullptr}});
  std::vector<bool> ownerInvalid;
  ScriptedInput script;
  // Runs while the menu is open: a look at the owner, a paint, the Down key, another look, and
  // Escape to close the menu without choosing.
  script.Then([&] { ownerInvalid.push_back(WindowSystem::the().IsInvalid(dialog)); })
      .Then([&] { PaintEverything(dialog); })
      .Press(VK_DOWN)
      .Then([&] { ownerInvalid.push_back(WindowSystem::the().IsInvalid(dialog)); })
      .Press(VK_ESCAPE);
  WindowSystem::the().SetInputSource(&script);
  PaintEverything(dialog);
  m_events.clear();
  // Returns only when the menu has closed, so the whole sequence of events is there to be examined
  // afterwards.
  TrackPopupMenu(menu, 0, 2, 2, 0, dialog, nullptr);
  std::vector<ChangeEvent> menuEvents;
  // Keeps only the menu's own events, as other changes may be announced in between and are not the
  // subject here.
  std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(menuEvents), [](const ChangeEvent& event) {
    return event.change == Change::MenuOpened || event.change == Change::MenuHighlighted ||
           event.change == Change::MenuClosed;
  });
  // The Down key highlights the first item, so the highlight carries index 0. The events name the
  // owner window, not the menu.
  EXPECT_EQ(menuEvents, (std::vector<ChangeEvent>{{Change::MenuOpened, dialog},
                                                   {Change::MenuHighlighted, dialog, 0, 0},
                                                   {Change::MenuClosed, dialog}}));
  // Painting happens between the steps of a script, so each step saw the owner repainted.
  EXPECT_EQ(ownerInvalid, (std::vector<bool>{false, false}));
  // No step of the script follows the closing, so nothing has painted the owner since and the
  // invalidation is still visible.
  EXPECT_TRUE(WindowSystem::the().IsInvalid(dialog));
  DestroyMenu(menu);
}

TEST_F(ChangeTest, AMessageBoxIsAnnouncedOnceItIsShown) {
  RecordingDialog calculator;
  calculator.Create();
  HWND shownBox = 0;
  bool visibleWhenAnnounced = false;
  // A second listener next to the fixture's. It must look at the box during the announcement,
  // because by the time MessageBox returns the box has been closed.
  int listener = WindowSystem::the().AddChangeListener([&](const ChangeEvent& event) {
    if (event.change != Change::MessageBoxShown) return;
    shownBox = event.window;
    // At the moment of the announcement the box must already be on screen and be found by
    // FindMessageBox, so that a listener can read it at once.
    visibleWhenAnnounced = IsWindowVisible(event.window) && platform::FindMessageBox(event.window) != nullptr;
  });
  ScriptedInput script;
  script.Press(VK_RETURN);
  WindowSystem::the().SetInputSource(&script);
  EXPECT_EQ(MessageBox(calculator.Handle(), "Text", "Caption", MB_OK), IDOK);
  // The listener refers to locals of this test and must be removed before they go out of scope.
  WindowSystem::the().RemoveChangeListener(listener);
  EXPECT_NE(shownBox, 0u);
  EXPECT_TRUE(visibleWhenAnnounced);
}

}  // namespace
}  // namespace test
