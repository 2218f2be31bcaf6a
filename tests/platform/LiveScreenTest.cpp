/*
 * Checks how windows, menus and the system metrics follow a screen or a window position that
 * changes while the program runs. The placement rule is tested alone with a table of rectangles;
 * the other tests go through the one WindowSystem and mostly feed it scripted input. A script is
 * only put together at first, and its steps run later, inside the dialog's or the menu's own loop.
 * The steps therefore store what they see in locals captured by reference, which the test compares
 * once the loop has ended.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Frame.h"
#include "platform/base/ScreenPlacement.h"
#include "platform/menus/Menu.h"
#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"
#include "tests/platform/MessageLog.h"

namespace test {
namespace {

using platform::MouseButton;
using platform::WindowSystem;

using LiveScreenTest = HeadlessDesktop;

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Only the screen size differs from a default DeviceMetrics, so a resize made with this changes no
// other metric.
platform::DeviceMetrics Screen(int width, int height) {
  platform::DeviceMetrics metrics;
  metrics.screen = {width, height};
  return metrics;
}

// The left edge is held between minus half the width and the screen width less that half, here -10
// to 70. The top edge is held between 0 and the screen height less half the window's height, here
// 0 to 20.
TEST(ScreenPlacementTest, HalfTheWidthAndHalfTheHeightStayOnTheScreenAndTheTopNeverAboveIt) {
  struct Row {
    const char* id;
    RECT window;
    POINT kept;
  };
  // A window of 20 x 10 on a screen of 80 x 25.
  const Row rows[] = {
      {"inside", {5, 5, 25, 15}, {5, 5}},
      {"far-right", {75, 5, 95, 15}, {70, 5}},
      {"just-inside-on-the-right", {69, 5, 89, 15}, {69, 5}},
      {"far-left", {-50, 5, -30, 15}, {-10, 5}},
      {"just-inside-on-the-left", {-10, 5, 10, 15}, {-10, 5}},
      {"below", {5, 40, 25, 50}, {5, 20}},
      {"above", {5, -3, 25, 7}, {5, 0}},
      {"off-a-corner", {100, 100, 120, 110}, {70, 20}},
  };
  // The id in the trace tells which row failed, since one loop checks them all.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(platform::KeptOnScreen(row.window, {80, 25}), row.kept);
  }
  // An odd size truncates its halves.
  EXPECT_EQ(platform::KeptOnScreen({90, 30, 111, 41}, {80, 25}), (POINT{70, 20}));
}

TEST_F(LiveScreenTest, EverySystemMetricReadsTheDevice) {
  platform::DeviceMetrics metrics;
  // Each field gets its own number, so two metrics read from each other's field would show up.
  metrics.screen = {1, 2};
  metrics.icon = {3, 4};
  metrics.captionHeight = 5;
  metrics.dialogFrame = {6, 7};
  metrics.border = {8, 9};
  metrics.verticalScrollBarWidth = 10;
  metrics.horizontalScrollBarHeight = 11;
  metrics.captionButton = {12, 13};
  WindowSystem::the().Reset(metrics);
  // The order matches the numbers set above, width before height in each pair, so the values must
  // come out as 1 to 13.
  const int indexes[] = {SM_CXSCREEN,   SM_CYSCREEN,   SM_CXICON,    SM_CYICON,    SM_CYCAPTION,
                         SM_CXDLGFRAME, SM_CYDLGFRAME, SM_CXBORDER,  SM_CYBORDER,  SM_CXVSCROLL,
                         SM_CYHSCROLL,  SM_CXSIZE,     SM_CYSIZE};
  std::vector<int> values;
  for (int index : indexes) values.push_back(GetSystemMetrics(index));
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // An index that stands for no metric reads as 0.
  EXPECT_EQ(GetSystemMetrics(999), 0);
}

// A resize keeps every window and its state and brings the dialog back onto the screen
TEST_F(LiveScreenTest, AResizeKeepsEveryWindowAndBringsTheDialogBack) {
  RecordingDialog dialog;
  MessageLog log;
  std::vector<platform::ChangeEvent> changes;
  int listener = WindowSystem::the().AddChangeListener(
      [&](const platform::ChangeEvent& event) { changes.push_back(event); });
  RECT before{};
  RECT after{};
  HWND focusBefore = 0;
  ScriptedInput script;
  script
      .Then([&] {
        // The handle exists only once Run has created the dialog, so the log is attached in the
        // first step.
        log.Attach(dialog.Handle());
        AddItems(dialog.Item(IDC_RESULTS), LB_ADDSTRING, {"1 = 1", "2 = 2"});
        before = WindowRect(dialog.Handle());
      })
      .Type("1+2")
      .Then([&] { focusBefore = GetFocus(); })
      .Event(platform::ScreenChange{Screen(40, 12)})
      .Then([&] {
        // Taken after the shrink to 40 x 12; the later step compares the dialog with it again once
        // the screen has grown.
        after = WindowRect(dialog.Handle());
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 40);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 12);
        EXPECT_EQ(WindowText(dialog.Item(IDC_EXPRESSION)), "1+2");
        EXPECT_EQ(SendMessage(dialog.Item(IDC_RESULTS), LB_GETCOUNT), 2);
        EXPECT_EQ(GetFocus(), focusBefore);
        EXPECT_EQ(GetActiveWindow(), dialog.Handle());
      })
      .Type("4")
      .Then([&] { EXPECT_EQ(WindowText(dialog.Item(IDC_EXPRESSION)), "1+24") << "the input goes on as before"; })
      .Event(platform::ScreenChange{Screen(80, 25)})
      .Then([&] { EXPECT_EQ(WindowRect(dialog.Handle()), after) << "a larger screen moves nothing"; })
      .Press(VK_ESCAPE);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  // The listener writes to the local vector through a reference, so it has to be removed before
  // the test returns.
  WindowSystem::the().RemoveChangeListener(listener);

  int width = RectWidth(before);
  int height = RectHeight(before);
  // The dialog ends at the far limits of the placement rule with its size unchanged. A dialog 30
  // wide and 10 high, for example, would have its left edge at 40 - 15 = 25 and its top at 12 - 5
  // = 7.
  EXPECT_EQ(after, (RECT{40 - width / 2, 12 - height / 2, 40 - width / 2 + width, 12 - height / 2 + height}));
  auto displayChanges = log.Received(dialog.Handle(), {WM_DISPLAYCHANGE});
  // Both resizes are announced to the dialog; the assertion also guards the index below.
  ASSERT_EQ(displayChanges.size(), 2u);
  EXPECT_EQ(displayChanges[0].lParam, static_cast<LPARAM>(MAKELONG(40, 12)));
  // Only the shrink moves the dialog, so the growth back to 80 x 25 must add no second message.
  EXPECT_EQ(log.Received(dialog.Handle(), {WM_MOVE}).size(), 1u);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), platform::ChangeEvent{platform::Change::ScreenChanged, 0}), 2);
}

TEST_F(LiveScreenTest, AnOpenMenuIsLaidOutOnTheNewScreen) {
  RecordingDialog dialog;
  dialog.Create();
  HMENU menu = platform::CreateMenuObject({{MF_STRING, 1, "&One", nullptr}, {MF_STRING, 2, "&Two", nullptr}});
  RECT frame{};
  ScriptedInput script;
  // The frame is read in a step because the menu is open only while TrackPopupMenu runs; Escape
  // then ends that call.
  script.Event(platform::ScreenChange{Screen(30, 10)}).Then([&] { frame = platform::CurrentMenu()->frame; }).Press(
      VK_ESCAPE);
  WindowSystem::the().SetInputSource(&script);
  // The point 70, 20 lies outside the later screen of 30 x 10, so the menu cannot keep its place.
  TrackPopupMenu(menu, 0, 70, 20, 0, dialog.Handle(), nullptr);
  EXPECT_LE(frame.right, 30);
  EXPECT_LE(frame.bottom, 10);
  EXPECT_GE(frame.left, 0);
  EXPECT_GE(frame.top, 0);
  DestroyMenu(menu);
}

// A window is moved by its system menu, as the user would, or by the desktop
TEST_F(LiveScreenTest, TheSystemMenuMovesTheWindowWithTheArrowsUntilEnterOrBackOnEscape) {
  // The offset is the distance from the start to the place where the window stands after the last
  // key.
  struct Row {
    const char* id;
    std::vector<UINT> keys;
    POINT offset;
  };
  const Row rows[] = {
      {"right-down-enter", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {2, 1}},
      {"left-up-enter", {VK_LEFT, VK_UP, VK_RETURN}, {-1, -1}},
      {"escape-puts-it-back", {VK_RIGHT, VK_DOWN, VK_ESCAPE}, {0, 0}},
      {"kept-on-the-screen", {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}, {0, -2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Every row starts from a fresh window system, so no window or move is carried over from the
    // row before.
    WindowSystem::the().Reset();
    RecordingDialog dialog;
    RECT start{};
    RECT moved{};
    HWND movingDuring = 0;
    std::string textAfter;
    ScriptedInput script;
    script.Then([&] {
      RECT frame = WindowRect(dialog.Handle());
      // A known start makes the last row work: from a top of 2, seven presses of Up can move the
      // window by only 2 before it reaches the top of the screen.
      MoveWindow(dialog.Handle(), 5, 2, RectWidth(frame), RectHeight(frame), TRUE);
      start = WindowRect(dialog.Handle());
    });
    // Alt+Space opens the system menu and "m" picks Move from it; the arrows that follow then
    // belong to the move.
    script.Press(VK_SPACE, Modifiers::Alt).Type("m");
    script.Then([&] { movingDuring = WindowSystem::the().Moving(); });
    for (UINT key : row.keys) script.Press(key);
    script.Then([&] { moved = WindowRect(dialog.Handle()); }).Type("7").Then([&] {
      textAfter = WindowText(dialog.Item(IDC_EXPRESSION));
    });
    // This Escape closes the dialog, whereas the one in the escape row ends only the move, as the
    // "7" typed after it shows.
    script.Press(VK_ESCAPE);
    EXPECT_EQ(dialog.Run(script), IDCANCEL);
    EXPECT_EQ(movingDuring, dialog.Handle());
    EXPECT_EQ(moved, OffsetRect(start, row.offset.x, row.offset.y));
    EXPECT_EQ(textAfter, "7") << "the keys of the move went to no control, and typing goes on after it";
    EXPECT_EQ(WindowSystem::the().Moving(), 0u);
  }
}

TEST_F(LiveScreenTest, AMoveReportedByTheDesktopIsWhereTheWindowStands) {
  RecordingDialog dialog;
  MessageLog log;
  RECT moved{};
  ScriptedInput script;
  // The move is built by a function when its step is reached, because the dialog has no handle yet
  // while the script is put together.
  script.Then([&] { log.Attach(dialog.Handle()); })
      .EventsFrom([&] { return std::vector<platform::InputEvent>{platform::WindowMove{dialog.Handle(), {-3, 4}}}; })
      .Event(platform::WindowMove{0, {1, 1}})
      .Then([&] { moved = WindowRect(dialog.Handle()); })
      .Press(VK_ESCAPE);
  dialog.Run(script);
  EXPECT_EQ(moved.left, -3);
  EXPECT_EQ(moved.top, 4);
  // The second event names window 0 and must move nothing, so just one message arrives.
  EXPECT_EQ(log.Received(dialog.Handle(), {WM_MOVE}).size(), 1u);
}

// The frame's buttons under the mouse
TEST_F(LiveScreenTest, AClickOnTheSystemMenuBoxOpensTheMenuAndOnTheMinimizeButtonMinimizes) {
  RecordingDialog dialog;
  // Holds a copy of the menu's state, as the menu is closed again before the checks.
  std::optional<platform::OpenMenu> opened;
  bool minimized = false;
  bool restored = false;
  auto clickAt = [](POINT point) {
    return std::vector<platform::InputEvent>{platform::MousePress{MouseButton::Left, point},
                                             platform::MouseRelease{MouseButton::Left, point}};
  };
  // The halves truncate, so a part from 10 to 13 is clicked at 11, still inside it.
  auto middle = [](RECT rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; };
  ScriptedInput script;
  // Each click asks for the frame's parts only when its turn comes, so the third one finds the
  // minimized window where it stands by then.
  script.EventsFrom([&] { return clickAt(middle(platform::FramePartsOf(dialog.Handle()).systemMenuBox)); })
      .Then([&] {
        if (const platform::OpenMenu* menu = platform::CurrentMenu()) opened = *menu;
      })
      .Press(VK_ESCAPE)
      .EventsFrom([&] { return clickAt(middle(platform::FramePartsOf(dialog.Handle()).minimizeButton)); })
      .Then([&] { minimized = IsIconic(dialog.Handle()) != FALSE; })
      // The icon opens the system menu, whose Restore is the first item.
      .EventsFrom([&] { return clickAt(middle(platform::FramePartsOf(dialog.Handle()).window)); })
      .Type("r")
      .Then([&] { restored = IsIconic(dialog.Handle()) == FALSE; })
      .Press(VK_ESCAPE);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->owner, dialog.Handle());
  // An index of -1 means that no item is highlighted yet.
  EXPECT_EQ(opened->highlight, -1) << "opened by the mouse";
  EXPECT_TRUE(minimized);
  EXPECT_TRUE(restored);
}

TEST_F(LiveScreenTest, TheFramesPartsLieInItsCaption) {
  RecordingDialog dialog;
  HWND handle = dialog.Create();
  platform::FrameParts parts = platform::FramePartsOf(handle);
  RECT window = WindowRect(handle);
  EXPECT_EQ(parts.window, window);
  // Right and bottom edges are exclusive: the border is one cell wide and the caption one row
  // high. The two boxes take three cells at each end, and the text gets what is left between them.
  EXPECT_EQ(parts.caption, (RECT{window.left + 1, window.top + 1, window.right - 1, window.top + 2}));
  EXPECT_EQ(parts.systemMenuBox, (RECT{window.left + 1, window.top + 1, window.left + 4, window.top + 2}));
  EXPECT_EQ(parts.minimizeButton, (RECT{window.right - 4, window.top + 1, window.right - 1, window.top + 2}));
  EXPECT_EQ(parts.captionText, (RECT{window.left + 4, window.top + 1, window.right - 4, window.top + 2}));
  struct Row {
    const char* id;
    POINT point;
    WPARAM hit;
  };
  // The points sit at the edges of the parts: the client area begins at top + 2, right below the
  // caption, and window.right is already outside.
  const Row rows[] = {
      {"system-menu-box", {window.left + 1, window.top + 1}, HTSYSMENU},
      {"caption", {window.left + 10, window.top + 1}, HTCAPTION},
      {"minimize-button", {window.right - 2, window.top + 1}, HTMINBUTTON},
      {"border", {window.left, window.top + 5}, HTBORDER},
      {"client", {window.left + 1, window.top + 2}, HTCLIENT},
      {"outside", {window.right, window.top}, HTNOWHERE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(platform::HitTestFrame(handle, row.point), row.hit);
  }
  EXPECT_EQ(platform::FramePartsOf(dialog.Item(IDC_RESULTS)).window, (RECT{})) << "a child has no frame";
}

}  // namespace
}  // namespace test
