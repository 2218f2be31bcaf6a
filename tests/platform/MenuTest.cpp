/*
 * Plays scripted keyboard and mouse input against a headless window system and checks how pop-up
 * and system menus open, highlight, choose, close and report commands. Tests of a running window
 * build a MenuDialog, hand it a ScriptedInput and call Run, which returns when the dialog's loop
 * is over. Steps added with Then look at CurrentMenu while the menu is up and leave what they saw
 * in local variables, which are checked after Run. Other tests call TrackPopupMenu or the menu
 * functions directly. The window system is one shared object, so the table-driven tests reset it
 * before each row.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/InputRouter.h"
#include "platform/core/MessageFilter.h"
#include "platform/menus/Menu.h"
#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::CurrentMenu;
using platform::MouseButton;
using platform::OpenMenu;
using platform::WindowSystem;

class MenuTest : public HeadlessDesktop {
 protected:
  void TearDown() override {
    // The hook test installs a lambda that refers to its own local variables, so the hook has to
    // go before the base class tears the desktop down and before another test runs.
    platform::SetMessageFilterHook(nullptr);
    HeadlessDesktop::TearDown();
  }
};

// The calculator window as the program sets it up: a right click in the results list shows the
// pop-up of IDR_RESULTS_MENU at the click point, owned by the dialog, and the system menu has a separator
// and the About item appended. It records the commands that come from menus (WM_COMMAND without a
// control) and the system commands; Cancel ends it.
class MenuDialog {
 public:
  // The dialog and list procedures are static and find their object through s_current, so two of
  // these must not be alive at once. In the table loops each one is destroyed at the end of its
  // row.
  explicit MenuDialog(UINT trackFlags = TPM_RIGHTBUTTON) : m_trackFlags(trackFlags) { s_current = this; }
  ~MenuDialog() { s_current = nullptr; }
  MenuDialog(const MenuDialog&) = delete;
  MenuDialog& operator=(const MenuDialog&) = delete;

  // The script must be installed before the dialog's loop starts, since that loop takes its input
  // from it. The result is IDCANCEL when Cancel ended the dialog; the system menu rows expect -1
  // where the script runs out with the dialog still open.
  int Run(ScriptedInput& script) {
    WindowSystem::the().SetInputSource(&script);
    return DialogBoxIndirectParam(Calculator(), 0, Procedure, 0);
  }

  HWND Handle() const { return m_dialog; }
  // Usable from WM_INITDIALOG on, when m_dialog is set; script steps run later than that, which is
  // why they can ask for a control.
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  const std::vector<UINT>& MenuCommands() const { return m_menuCommands; }
  const std::vector<UINT>& SystemCommands() const { return m_systemCommands; }
  const std::vector<int>& ControlCommands() const { return m_controlCommands; }

 private:
  static BOOL Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_INITDIALOG: {
        // Stored here because DialogBoxIndirectParam does not return until the dialog is over, and
        // the script steps need the handle before then.
        s_current->m_dialog = dialog;
        // The press has to be seen in the list itself to open the menu there. The previous
        // procedure is kept so that ListProcedure can pass every message on to it.
        s_current->m_listProcedure = SubclassWindow(GetDlgItem(dialog, IDC_RESULTS), ListProcedure);
        // FALSE asks for the window's own menu to change, not for a return to the standard one, so
        // the two appended items stay for the life of the dialog.
        HMENU system = GetSystemMenu(dialog, FALSE);
        AppendMenu(system, MF_SEPARATOR, 0, nullptr);
        AppendMenu(system, MF_STRING, IDM_ABOUTBOX, "&About Reckoner...");
        return TRUE;
      }
      case WM_COMMAND: {
        int id = LOWORD(static_cast<DWORD>(wParam));
        // A menu command carries no control handle in lParam, while a button's carries its window.
        // Keeping the two apart lets a test tell a chosen item from a clicked Exit button.
        if (lParam == 0)
          s_current->m_menuCommands.push_back(static_cast<UINT>(id));
        else
          s_current->m_controlCommands.push_back(id);
        // Cancel ends the dialog whichever way it came, so closing through the system menu gives
        // the same result as the button.
        if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      case WM_SYSCOMMAND:
        s_current->m_systemCommands.push_back(static_cast<UINT>(wParam));
        // Recording must not swallow the command: FALSE leaves it to the default handling, which
        // opens the system menu for SC_KEYMENU, minimizes, or turns SC_CLOSE into Cancel.
        return FALSE;
      default:
        return FALSE;
    }
  }

  static LRESULT ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN) {
      POINT point = PointFromParam(lParam);
      // The message gives the point relative to the list, while TrackPopupMenu takes screen
      // coordinates.
      ClientToScreen(list, &point);
      HMENU menu = LoadMenu(IDR_RESULTS_MENU);
      // The loaded menu is only a holder; its item 0 is the pop-up to show. The call runs the
      // menu's own loop and comes back when the menu has closed, so destroying the menu on the
      // next line does not pull it away while it is open.
      TrackPopupMenu(GetSubMenu(menu, 0), s_current->m_trackFlags, point.x, point.y, 0, GetParent(list), nullptr);
      DestroyMenu(menu);
    }
    return CallWindowProc(s_current->m_listProcedure, list, message, wParam, lParam);
  }

  static inline MenuDialog* s_current = nullptr;
  UINT m_trackFlags;
  HWND m_dialog = 0;
  WNDPROC m_listProcedure = nullptr;
  std::vector<UINT> m_menuCommands;
  std::vector<UINT> m_systemCommands;
  std::vector<int> m_controlCommands;
};

// Integer division keeps the point inside even an item one row high: left 10, top 5, right 20,
// bottom 6 gives {15, 5}, and row 5 is the item's own, since the bottom edge is exclusive.
POINT Center(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Mouse input at a point of the open menu, placed when the script reaches it, since the menu is
// placed only when it opens. The events join the input at once, so some further input must
// follow in the script.
void AtMenuItem(ScriptedInput& script, int index, std::vector<platform::InputEvent> (*events)(POINT)) {
  // Captured by value, because the step runs long after AtMenuItem has returned. A failed
  // assertion leaves only this step, and the rest of the script still plays.
  script.Then([index, events] {
    ASSERT_NE(CurrentMenu(), nullptr);
    POINT point = Center(CurrentMenu()->items[static_cast<std::size_t>(index)].rect);
    for (const auto& event : events(point)) platform::DeliverInput(WindowSystem::the(), event);
  });
}

std::vector<platform::InputEvent> LeftClick(POINT point) {
  return {platform::MousePress{MouseButton::Left, point}, platform::MouseRelease{MouseButton::Left, point}};
}
std::vector<platform::InputEvent> RightClick(POINT point) {
  return {platform::MousePress{MouseButton::Right, point}, platform::MouseRelease{MouseButton::Right, point}};
}
std::vector<platform::InputEvent> MoveTo(POINT point) { return {platform::MouseMove{point}}; }

struct Key {
  UINT key;
  // The default lets a table row write {VK_DOWN} for a plain key and name modifiers only where
  // they matter.
  Modifiers modifiers = Modifiers::None;
};

// The results menu as data
TEST_F(MenuTest, TheResultsMenuIsOneUntitledPopUpOfTheResultsCommands) {
  HMENU menu = LoadMenu(IDR_RESULTS_MENU);
  ASSERT_NE(platform::FindMenu(menu), nullptr);
  ASSERT_EQ(platform::FindMenu(menu)->items.size(), 1u);
  EXPECT_EQ(platform::FindMenu(menu)->items[0].text, "");
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(platform::FindMenu(popup), nullptr);
  std::vector<std::pair<std::string, UINT>> items;
  for (const platform::MenuItem& item : platform::FindMenu(popup)->items) {
    // A separator is written as "-" with id 0, so its place in the order is compared along with
    // the commands.
    items.push_back({item.IsSeparator() ? "-" : item.text, item.id});
    EXPECT_FALSE(item.IsGrayed());
  }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, UINT>>{{"&Copy", ID_RESULTS_COPY},
                                                              {"Copy &Results", ID_RESULTS_COPY_RESULTS},
                                                              {"Select A&ll", ID_RESULTS_SELECT_ALL},
                                                              {"&Empty", ID_RESULTS_EMPTY},
                                                              {"-", 0},
                                                              {"&Addition", ID_RESULTS_ADDITION},
                                                              {"&Multiplication", ID_RESULTS_MULTIPLICATION}}));
  // Both ways of having no pop-up give null: an index past the last item, and an item that is a
  // plain command.
  EXPECT_EQ(GetSubMenu(menu, 1), nullptr);
  EXPECT_EQ(GetSubMenu(popup, 0), nullptr);

  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(platform::FindMenu(popup), nullptr) << "the pop-up goes with its menu";
  EXPECT_FALSE(DestroyMenu(menu));
  EXPECT_EQ(LoadMenu(IDI_CALCULATOR), nullptr) << "an icon's id names no menu";
}

// The keys of an open menu
TEST_F(MenuTest, KeysChooseAnItemOrCloseTheMenuWithoutACommand) {
  struct Row {
    const char* id;
    std::vector<Key> keys;
    std::vector<UINT> commands;
  };
  // Items count from 0 with the separator at 4, and nothing is highlighted at first. Seven times
  // Down therefore visits 0, 1, 2, 3, 5, 6 and 0 again, which is Copy; three times Up visits 6, 5
  // and 3, which is Empty. Enter with no highlight chooses nothing and leaves the menu open, so
  // that row needs Escape to close it.
  const Row rows[] = {
      {"down-enter", {{VK_DOWN}, {VK_RETURN}}, {ID_RESULTS_COPY}},
      {"down-down-enter", {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {ID_RESULTS_COPY_RESULTS}},
      {"up-starts-at-the-last", {{VK_UP}, {VK_RETURN}}, {ID_RESULTS_MULTIPLICATION}},
      {"down-skips-the-separator", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {ID_RESULTS_ADDITION}},
      {"up-skips-the-separator", {{VK_UP}, {VK_UP}, {VK_UP}, {VK_RETURN}}, {ID_RESULTS_EMPTY}},
      {"down-wraps-to-the-first",
       {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}},
       {ID_RESULTS_COPY}},
      {"up-wraps-to-the-last", {{VK_DOWN}, {VK_UP}, {VK_RETURN}}, {ID_RESULTS_MULTIPLICATION}},
      {"mnemonic-first-letter", {{'M'}}, {ID_RESULTS_MULTIPLICATION}},
      {"mnemonic-inside-the-text", {{'L'}}, {ID_RESULTS_SELECT_ALL}},
      {"mnemonic-with-shift", {{'R', Modifiers::Shift}}, {ID_RESULTS_COPY_RESULTS}},
      {"mnemonic-with-alt", {{'E', Modifiers::Alt}}, {ID_RESULTS_EMPTY}},
      {"letter-of-no-item-keeps-it-open", {{'Z'}, {VK_DOWN}, {VK_RETURN}}, {ID_RESULTS_COPY}},
      {"enter-with-nothing-highlighted", {{VK_RETURN}, {VK_ESCAPE}}, {}},
      {"escape", {{VK_DOWN}, {VK_ESCAPE}}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    MenuDialog dialog;
    bool open = false;
    bool closedAfter = false;
    // A start value other than the expected empty text, so that the test fails if the reading step
    // never runs.
    std::string expression = "unread";
    ScriptedInput script;
    script.RightClick(IDC_RESULTS).Then([&] { open = CurrentMenu() != nullptr; });
    for (const Key& key : row.keys) script.Press(key.key, key.modifiers);
    // Read inside the script because the control no longer exists once Run has returned.
    script.Then([&] {
      closedAfter = CurrentMenu() == nullptr;
      expression = WindowText(dialog.Item(IDC_EXPRESSION));
    });
    dialog.Run(script);
    EXPECT_TRUE(open);
    EXPECT_TRUE(closedAfter);
    EXPECT_EQ(dialog.MenuCommands(), row.commands);
    EXPECT_EQ(expression, "") << "the focused box saw none of the menu's keys";
  }
}

// The mouse in an open menu
TEST_F(MenuTest, ButtonsChooseAsTheFlagsAllowAndAClickOutsideCloses) {
  enum class Then { Closed, Open };
  struct Row {
    const char* id;
    UINT flags;
    // Item indexes paired with the function that makes the events for a point. The point itself is
    // unknown until the menu has opened, so the row can hold only the recipe.
    std::vector<std::pair<int, std::vector<platform::InputEvent> (*)(POINT)>> atItems;
    std::vector<UINT> commands;
    Then menu;
  };
  // The right button chooses only with TPM_RIGHTBUTTON, while the left one works with either flag.
  // The row that first moves to item 3 makes sure that a refused right click does not choose the
  // item through its highlight either.
  const Row rows[] = {
      {"left-click", TPM_RIGHTBUTTON, {{1, LeftClick}}, {ID_RESULTS_COPY_RESULTS}, Then::Closed},
      {"left-click-without-the-right-button", TPM_LEFTBUTTON, {{0, LeftClick}}, {ID_RESULTS_COPY}, Then::Closed},
      {"right-click-with-TPM_RIGHTBUTTON", TPM_RIGHTBUTTON, {{3, RightClick}}, {ID_RESULTS_EMPTY}, Then::Closed},
      {"right-click-without-it-does-nothing", TPM_LEFTBUTTON, {{3, RightClick}}, {}, Then::Open},
      {"move-then-right-click-without-it", TPM_LEFTBUTTON, {{3, MoveTo}, {3, RightClick}}, {}, Then::Open},
      {"click-on-the-separator", TPM_RIGHTBUTTON, {{4, LeftClick}}, {}, Then::Open},
      {"move-then-click", TPM_RIGHTBUTTON, {{2, MoveTo}, {5, LeftClick}}, {ID_RESULTS_ADDITION}, Then::Closed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    MenuDialog dialog(row.flags);
    bool open = false;
    ScriptedInput script;
    script.RightClick(IDC_RESULTS);
    for (const auto& [index, events] : row.atItems) AtMenuItem(script, index, events);
    // The state is noted before Escape, which closes a menu left open. Where a click had already
    // closed it, the key goes to the dialog and must add nothing to the menu commands.
    script.Then([&] { open = CurrentMenu() != nullptr; }).Press(VK_ESCAPE);
    dialog.Run(script);
    EXPECT_EQ(dialog.MenuCommands(), row.commands);
    EXPECT_EQ(open, row.menu == Then::Open);
  }
}

TEST_F(MenuTest, AClickOutsideClosesTheMenuAndGoesNoFurther) {
  enum class Place { ExitButton, EmptyScreen };
  struct Row {
    const char* id;
    MouseButton button;
    Place place;
  };
  const Row rows[] = {
      {"left-on-a-button", MouseButton::Left, Place::ExitButton},
      {"right-on-a-button", MouseButton::Right, Place::ExitButton},
      {"left-on-no-window", MouseButton::Left, Place::EmptyScreen},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    MenuDialog dialog;
    bool closed = false;
    std::string typed;
    ScriptedInput script;
    script.RightClick(IDC_RESULTS)
        .Then([&] {
          // Worked out in the step rather than before Run, since the Exit button has no window or
          // place until the dialog exists.
          POINT point =
              row.place == Place::ExitButton ? Center(WindowSystem::the().ScreenRect(dialog.Item(IDCANCEL))) : POINT{0, 0};
          // Guards the table itself: the corner of the screen must really be free of windows and
          // the button's centre must not be, or the row would test another case than its name
          // says.
          ASSERT_EQ(WindowFromPoint(point) == 0, row.place == Place::EmptyScreen);
          platform::DeliverInput(WindowSystem::the(), platform::MousePress{row.button, point});
          // Press and release are both sent, because a button that had received the pair would
          // report a click and show up among the control commands.
          platform::DeliverInput(WindowSystem::the(), platform::MouseRelease{row.button, point});
        })
        .Then([&] { closed = CurrentMenu() == nullptr; })
        .Type("7")
        .Then([&] { typed = WindowText(dialog.Item(IDC_EXPRESSION)); });
    dialog.Run(script);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialog.MenuCommands(), std::vector<UINT>{});
    // Counted before anything else could cancel: the script sends no Escape here, so one IDCANCEL
    // would mean that the click went through to the button.
    EXPECT_EQ(std::count(dialog.ControlCommands().begin(), dialog.ControlCommands().end(), IDCANCEL), 0)
        << "Exit was not clicked";
    EXPECT_EQ(typed, "7") << "keys go to the window again";
  }
}

// Without a frame the opening click's point lies on the first item: its release must not choose
// it, while a press and release there does.
TEST_F(MenuTest, TheReleaseOfTheOpeningClickChoosesNothing) {
  platform::DeviceMetrics frameless;
  // With no frame the first item starts at the menu's corner, which is the click point, so the
  // opening button's release lands on item 0.
  frameless.dialogFrame = {0, 0};
  struct Row {
    const char* id;
    bool clickAgain;
    std::vector<UINT> commands;
  };
  // Both rows open the menu with a right click. What separates them is a press made while the menu
  // is open: the second row has one on item 0 and gets Copy, the first has only the leftover
  // release and gets nothing.
  const Row rows[] = {{"release-only", false, {}}, {"then-a-click-there", true, {ID_RESULTS_COPY}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset(frameless);
    MenuDialog dialog;
    bool openAfterRelease = false;
    ScriptedInput script;
    script.RightClick(IDC_RESULTS).Then([&] { openAfterRelease = CurrentMenu() != nullptr; });
    if (row.clickAgain) AtMenuItem(script, 0, RightClick);
    script.Press(VK_ESCAPE);
    dialog.Run(script);
    EXPECT_TRUE(openAfterRelease);
    EXPECT_EQ(dialog.MenuCommands(), row.commands);
  }
}

// What a front end draws
TEST_F(MenuTest, TheOpenMenuShowsItsItemsAndHighlightWhereItOpened) {
  MenuDialog dialog;
  std::optional<OpenMenu> opened;
  POINT click;
  std::vector<int> highlights;
  // Reads the live menu, so it may run only in steps where the menu is open.
  auto highlight = [&] { highlights.push_back(CurrentMenu()->highlight); };
  ScriptedInput script;
  script.RightClick(IDC_RESULTS)
      .Then([&] {
        // A copy of the whole menu, since CurrentMenu is null again by the time the checks run.
        opened = *CurrentMenu();
        click = Center(WindowSystem::the().ScreenRect(dialog.Item(IDC_RESULTS)));
      })
      .Then(highlight)
      .Press(VK_DOWN)
      .Then(highlight);
  AtMenuItem(script, 5, MoveTo);
  // The corner of the screen lies outside the menu, so moving there must clear the highlight
  // without closing anything; the step after it still reads the open menu.
  script.Then(highlight).Event(platform::MouseMove{{0, 0}}).Then(highlight).Press(VK_ESCAPE);
  dialog.Run(script);

  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->owner, dialog.Handle());
  // At the click point, moved up as far as the screen's bottom edge needs.
  EXPECT_EQ(opened->frame.left, click.x);
  // The screen has 25 rows. A frame 9 rows high, for example, could start no lower than 25 - 9 =
  // 16, so a click on row 12 keeps its place and one on row 20 is moved up to 16.
  EXPECT_EQ(opened->frame.top, std::min(click.y, 25 - RectHeight(opened->frame)));
  ASSERT_EQ(opened->items.size(), 7u);
  EXPECT_EQ(opened->items[5].text, "&Addition");
  EXPECT_EQ(opened->items[5].id, ID_RESULTS_ADDITION);
  EXPECT_TRUE(opened->items[4].IsSeparator());
  // Stacked in order inside the frame, each item starting where the one above ends.
  int top = opened->items.front().rect.top;
  // Strict comparisons here and below: the frame must leave room around the items on all four
  // sides.
  EXPECT_GT(top, opened->frame.top);
  for (const platform::OpenMenuItem& item : opened->items) {
    EXPECT_EQ(item.rect.top, top);
    EXPECT_GT(item.rect.bottom, item.rect.top);
    EXPECT_GT(item.rect.left, opened->frame.left);
    EXPECT_LT(item.rect.right, opened->frame.right);
    top = item.rect.bottom;
  }
  EXPECT_LT(top, opened->frame.bottom);
  // In order: nothing right after opening by mouse, item 0 after Down, item 5 under the pointer,
  // and nothing again once the pointer has left.
  EXPECT_EQ(highlights, (std::vector<int>{-1, 0, 5, -1}));
  EXPECT_EQ(CurrentMenu(), nullptr);
}

TEST_F(MenuTest, AMenuThatWouldLeaveTheScreenIsMovedOntoIt) {
  struct Row {
    const char* id;
    POINT at;
    bool leftAtPoint;
    bool topAtPoint;
  };
  // The screen is 80 by 25. At column 79 a menu wider than one column has to move left but keeps
  // its row; at row 24 it moves up but keeps its column. Negative coordinates must be pulled in on
  // both axes.
  const Row rows[] = {
      {"fits", {10, 5}, true, true},
      {"right-edge", {79, 5}, false, true},
      {"bottom-edge", {10, 24}, true, false},
      {"off-the-top-left", {-5, -5}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    RecordingDialog owner;
    owner.Create();
    HMENU menu = LoadMenu(IDR_RESULTS_MENU);
    RECT frame{};
    ScriptedInput script;
    // The frame is read while the menu is up, and Escape then lets the tracking call below return.
    script.Then([&] { frame = CurrentMenu()->frame; }).Press(VK_ESCAPE);
    WindowSystem::the().SetInputSource(&script);
    // Closing without a choice still counts as success, so the result tells only that the menu was
    // shown.
    EXPECT_TRUE(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, row.at.x, row.at.y, 0, owner.Handle(), nullptr));
    DestroyMenu(menu);
    EXPECT_GE(frame.left, 0);
    EXPECT_GE(frame.top, 0);
    EXPECT_LE(frame.right, 80);
    EXPECT_LE(frame.bottom, 25);
    // Compared as two truths, so the row also fails when a menu that fits is moved without need.
    EXPECT_EQ(frame.left == row.at.x, row.leftAtPoint);
    EXPECT_EQ(frame.top == row.at.y, row.topAtPoint);
  }
}

TEST_F(MenuTest, TrackingRefusesAMissingMenuOrOwner) {
  RecordingDialog owner;
  owner.Create();
  HMENU menu = LoadMenu(IDR_RESULTS_MENU);
  HMENU popup = GetSubMenu(menu, 0);
  EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, owner.Handle(), nullptr));
  EXPECT_FALSE(TrackPopupMenu(popup, 0, 0, 0, 0, 0, nullptr));
  DestroyMenu(menu);
  // The pop-up's handle went stale when its parent menu was destroyed, and an old handle must be
  // refused just like a null one.
  EXPECT_FALSE(TrackPopupMenu(popup, 0, 0, 0, 0, owner.Handle(), nullptr)) << "a destroyed menu";
}

TEST_F(MenuTest, APopUpItemInsideAnOpenMenuGivesNoCommand) {
  RecordingDialog owner;
  owner.Create();
  HMENU menu = LoadMenu(IDR_RESULTS_MENU);
  bool openAfterEnter = false;
  ScriptedInput script;
  // Tracks the outer menu itself, whose single item is a pop-up. Down highlights that item, and
  // Enter must neither choose it nor close the menu, so Escape is needed to finish.
  script.Press(VK_DOWN).Press(VK_RETURN).Then([&] { openAfterEnter = CurrentMenu() != nullptr; }).Press(VK_ESCAPE);
  WindowSystem::the().SetInputSource(&script);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, 10, 5, 0, owner.Handle(), nullptr);
  DestroyMenu(menu);
  EXPECT_TRUE(openAfterEnter);
}

// The message-filter hook sees the menu loop's messages and may consume or rewrite them
TEST_F(MenuTest, TheHookSeesEveryMessageOfTheMenuLoop) {
  struct Row {
    const char* id;
    BOOL (*hook)(int, MSG*);
    std::vector<UINT> commands;
  };
  // Rewriting Down to Up moves the first highlight from item 0 to item 6, which turns Copy into
  // Multiplication. Consuming Enter leaves the menu open until Escape, so no command comes.
  const Row rows[] = {
      {"passes", [](int, MSG*) { return FALSE; }, {ID_RESULTS_COPY}},
      {"rewrites-down-to-up",
       [](int code, MSG* message) {
         if (code == MSGF_MENU && message->message == WM_KEYDOWN && message->wParam == VK_DOWN) message->wParam = VK_UP;
         return FALSE;
       },
       {ID_RESULTS_MULTIPLICATION}},
      {"consumes-enter",
       [](int code, MSG* message) {
         return code == MSGF_MENU && message->message == WM_KEYDOWN && message->wParam == VK_RETURN ? TRUE : FALSE;
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    std::vector<std::pair<int, UINT>> seen;
    platform::SetMessageFilterHook([&](int code, MSG* message) {
      // Noted before the row's own hook runs, so consumed messages are listed too. Paint messages
      // are left out because they are not part of the input sequence being checked.
      if (message->message != WM_PAINT) seen.push_back({code, message->message});
      return row.hook(code, message);
    });
    MenuDialog dialog;
    ScriptedInput script;
    script.RightClick(IDC_RESULTS).Press(VK_DOWN).Press(VK_RETURN).Press(VK_ESCAPE);
    dialog.Run(script);
    EXPECT_EQ(dialog.MenuCommands(), row.commands);
    // The press opens the menu in the dialog's loop; everything up to the key that closes it comes
    // through the menu's loop.
    std::vector<std::pair<int, UINT>> expected = {{MSGF_DIALOGBOX, WM_RBUTTONDOWN},
                                                  {MSGF_MENU, WM_RBUTTONUP},
                                                  {MSGF_MENU, WM_KEYDOWN},
                                                  {MSGF_MENU, WM_KEYUP},
                                                  {MSGF_MENU, WM_KEYDOWN}};
    ASSERT_GE(seen.size(), expected.size());
    // Only the beginning is compared, because the rows part after the Enter press: it closes the
    // menu in two of them, and in the third the menu's loop goes on until Escape.
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + static_cast<long>(expected.size())), expected);
  }
}

// The system menu
TEST_F(MenuTest, TheSystemMenuHoldsTheWindowsCommandsAndTheAppendedItem) {
  MenuDialog dialog;
  std::optional<OpenMenu> opened;
  ScriptedInput script;
  script.Press(VK_SPACE, Modifiers::Alt).Then([&] { opened = *CurrentMenu(); }).Press(VK_ESCAPE);
  dialog.Run(script);

  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->owner, dialog.Handle());
  std::vector<std::pair<std::string, UINT>> items;
  for (const platform::OpenMenuItem& item : opened->items)
    items.push_back({item.IsSeparator() ? "-" : item.text + (item.IsGrayed() ? " (grayed)" : ""), item.id});
  EXPECT_EQ(items, (std::vector<std::pair<std::string, UINT>>{{"&Restore (grayed)", SC_RESTORE},
                                                              {"&Move", SC_MOVE},
                                                              {"Mi&nimize", SC_MINIMIZE},
                                                              {"-", 0},
                                                              {"&Close", SC_CLOSE},
                                                              {"-", 0},
                                                              {"&About Reckoner...", IDM_ABOUTBOX}}));
  EXPECT_EQ(opened->highlight, 0) << "opened from the keyboard";
  // Opening the menu is itself a system command. Escape chooses nothing, so no second one follows.
  EXPECT_EQ(dialog.SystemCommands(), std::vector<UINT>{SC_KEYMENU});
}

TEST_F(MenuTest, SystemMenuItemsArriveAsSystemCommands) {
  // Alt+Hyphen opens the menu too, for the desktops that take Alt+Space for their own.
  enum class Opening { AltSpace, AltHyphen, AltEquals, FrameButton };
  struct Row {
    const char* id;
    Opening opening;
    std::vector<Key> keys;
    std::vector<UINT> systemCommands;
    int result;
    bool minimized;
  };
  constexpr Opening altSpace = Opening::AltSpace;
  constexpr Opening altHyphen = Opening::AltHyphen;
  // Opened from the keyboard, the menu starts with item 0 highlighted, although Restore is grayed.
  // Up therefore wraps to About, the last item, and two times Down reaches Minimize at index 2.
  // Enter or R on the grayed Restore does nothing and leaves the menu open for Escape.
  const Row rows[] = {
      {"about-by-up-and-enter", altSpace, {{VK_UP}, {VK_RETURN}}, {SC_KEYMENU, IDM_ABOUTBOX}, -1, false},
      {"about-by-mnemonic", altSpace, {{'A'}}, {SC_KEYMENU, IDM_ABOUTBOX}, -1, false},
      {"close-is-cancel", altSpace, {{'C'}}, {SC_KEYMENU, SC_CLOSE}, IDCANCEL, false},
      {"minimize", altSpace, {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {SC_KEYMENU, SC_MINIMIZE}, -1, true},
      {"minimize-by-mnemonic", altSpace, {{'N'}}, {SC_KEYMENU, SC_MINIMIZE}, -1, true},
      {"grayed-restore-is-not-chosen", altSpace, {{VK_RETURN}, {'R'}, {VK_ESCAPE}}, {SC_KEYMENU}, -1, false},
      {"from-the-frame-button", Opening::FrameButton, {{'A'}}, {SC_KEYMENU, IDM_ABOUTBOX}, -1, false},
      {"about-after-alt-hyphen", altHyphen, {{'A'}}, {SC_KEYMENU, IDM_ABOUTBOX}, -1, false},
      {"close-after-alt-hyphen", altHyphen, {{'C'}}, {SC_KEYMENU, SC_CLOSE}, IDCANCEL, false},
      {"minimize-after-alt-hyphen", altHyphen, {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {SC_KEYMENU, SC_MINIMIZE}, -1, true},
      {"alt-with-another-sign-opens-nothing", Opening::AltEquals, {}, {}, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WindowSystem::the().Reset();
    MenuDialog dialog;
    bool minimized = false;
    ScriptedInput script;
    if (row.opening == Opening::FrameButton) {
      script.Event(platform::FrameCommand{SC_KEYMENU});
    } else if (row.opening == Opening::AltSpace) {
      script.Press(VK_SPACE, Modifiers::Alt);
    } else {
      char sign = row.opening == Opening::AltHyphen ? '-' : '=';
      // Sent as separate events because a punctuation key shares one key code and is told apart by
      // its character, and the sign must arrive while Alt is still down.
      script.Event(platform::KeyPress{VK_MENU})
          .Event(platform::KeyPress{VK_PUNCTUATION, sign})
          .Event(platform::KeyRelease{VK_PUNCTUATION})
          .Event(platform::KeyRelease{VK_MENU});
    }
    for (const Key& key : row.keys) script.Press(key.key, key.modifiers);
    // Read within the script, since a modal dialog's window is destroyed before Run returns.
    script.Then([&] { minimized = IsIconic(dialog.Handle()) != FALSE; });
    EXPECT_EQ(dialog.Run(script), row.result);
    EXPECT_EQ(dialog.SystemCommands(), row.systemCommands);
    EXPECT_EQ(minimized, row.minimized);
  }
}

TEST_F(MenuTest, OnlyATopLevelWindowWithASystemMenuHasOne) {
  RecordingDialog dialog;
  HWND handle = dialog.Create();
  EXPECT_EQ(GetSystemMenu(dialog.Item(IDC_RESULTS), FALSE), nullptr);
  HMENU menu = GetSystemMenu(handle, FALSE);
  // Asking again gives the same menu, which is what lets a program append to it and find its items
  // later.
  EXPECT_EQ(GetSystemMenu(handle, FALSE), menu);
  AppendMenu(menu, MF_STRING, IDM_ABOUTBOX, "&About Reckoner...");
  EXPECT_EQ(GetSystemMenu(handle, TRUE), nullptr);
  EXPECT_EQ(platform::FindMenu(menu), nullptr) << "reverting drops the changed menu";
  // The five standard entries, separator included, without the item appended above: a fresh menu
  // is built after the revert.
  EXPECT_EQ(platform::FindMenu(GetSystemMenu(handle, FALSE))->items.size(), 5u);

  // A captioned window without WS_SYSMENU: the style, not the title bar, decides whether there is
  // a system menu.
  const resources::DialogTemplate plain{WS_POPUP | WS_CAPTION, 0, 0, 40, 20, "Plain", 8, "", {}};
  HWND withoutSystemMenu = CreateDialogIndirectParam(plain, 0, nullptr, 0);
  EXPECT_EQ(GetSystemMenu(withoutSystemMenu, FALSE), nullptr);
}

}  // namespace
}  // namespace test
