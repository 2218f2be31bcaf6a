/*
 * Tests push buttons through simulated mouse and keyboard input and looks at three effects: the
 * click notifications sent to the parent, the state a button reports, and the drawing requests of
 * an owner-drawn button. The first two use a recording dialog, the third a small template with its
 * own dialog procedure. Steps are often added while the script is already running, because button
 * handles and positions exist only once the dialog is up.
 */
#include "platform/controls/ButtonControl.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using ButtonTest = HeadlessDesktop;

// GetWindowRect gives screen coordinates, which is what the mouse events take.
POINT Center(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A click is a press and a release inside the button
TEST_F(ButtonTest, PressAndReleaseWithTheMouseOrTheSpaceBar) {
  using platform::MouseButton;
  using platform::MousePress;
  using platform::MouseRelease;
  struct Row {
    const char* id;
    std::function<void(ScriptedInput&, HWND)> steps;
    std::vector<WORD> clicks;
  };
  const Row rows[] = {
      {"click", [](ScriptedInput& s, HWND b) {
         s.Event(MousePress{MouseButton::Left, Center(b)}).Event(MouseRelease{MouseButton::Left, Center(b)});
       }, {BN_CLICKED}},
      {"released-outside", [](ScriptedInput& s, HWND b) {
         // The point 0,0 lies outside the button, so releasing there gives up the click.
         s.Event(MousePress{MouseButton::Left, Center(b)})
             .Event(platform::MouseMove{{0, 0}})
             .Event(MouseRelease{MouseButton::Left, {0, 0}});
       }, {}},
      {"back-inside-before-release", [](ScriptedInput& s, HWND b) {
         // Leaving the button does not cancel the press for good; what counts is where the release
         // happens.
         s.Event(MousePress{MouseButton::Left, Center(b)})
             .Event(platform::MouseMove{{0, 0}})
             .Event(platform::MouseMove{Center(b)})
             .Event(MouseRelease{MouseButton::Left, Center(b)});
       }, {BN_CLICKED}},
      {"right-button", [](ScriptedInput& s, HWND b) {
         s.Event(MousePress{MouseButton::Right, Center(b)}).Event(MouseRelease{MouseButton::Right, Center(b)});
       }, {}},
      {"space", [](ScriptedInput& s, HWND b) {
         // Key presses go to the window with the focus, so the button needs it first.
         s.Then([b] { SetFocus(b); }).Press(VK_SPACE);
       }, {BN_CLICKED}},
      {"space-repeating-clicks-once", [](ScriptedInput& s, HWND b) {
         // A second key-down without a key-up is what a held key produces. The click comes with
         // the release, hence only one.
         s.Then([b] { SetFocus(b); }).KeyDown(VK_SPACE).KeyDown(VK_SPACE).KeyUp(VK_SPACE);
       }, {BN_CLICKED}},
      {"disabled", [](ScriptedInput& s, HWND b) {
         s.Then([b] { EnableWindow(b, FALSE); })
             .Event(MousePress{MouseButton::Left, Center(b)})
             .Event(MouseRelease{MouseButton::Left, Center(b)});
       }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    ScriptedInput script;
    // The running script is extended from inside its own first step, since the button's handle is
    // not known earlier.
    script.Then([&] { row.steps(script, dialog.Item(ID_HELP)); });
    dialog.Run(script);
    std::vector<WORD> clicks = dialog.Notifications(ID_HELP);
    EXPECT_EQ(clicks, row.clicks);
  }
}

TEST_F(ButtonTest, APressedButtonSaysSoUntilReleased) {
  RecordingDialog dialog;
  std::vector<LRESULT> states;
  ScriptedInput script;
  script.Then([&] {
    HWND help = dialog.Item(ID_HELP);
    script.Event(platform::MousePress{platform::MouseButton::Left, Center(help)});
    // The handle is captured by value because this step runs after the enclosing one has returned
    // and its local is gone.
    script.Then([&, help] { states.push_back(SendMessage(help, BM_GETSTATE)); });
    script.Event(platform::MouseRelease{platform::MouseButton::Left, Center(help)});
    script.Then([&, help] { states.push_back(SendMessage(help, BM_GETSTATE)); });
  });
  dialog.Run(script);
  // The press also gives the button the focus, which stays after the release, so only the pushed
  // bit disappears.
  EXPECT_EQ(states, (std::vector<LRESULT>{BST_PUSHED | BST_FOCUS, BST_FOCUS}));
}

// An owner-drawn button asks its parent to draw it, with its state
const resources::ControlTemplate kPictureControls[] = {
    {resources::ControlClass::Button, IDOK, "OK", 4, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {resources::ControlClass::Button, 20, "PIC", 4, 20, 20, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
};
// The OK button comes first in the tab order, so it starts with the focus and one Tab reaches the
// picture button.
const resources::DialogTemplate kPicture{WS_POPUP, 0, 0, 60, 40, "", 8, "", kPictureControls};

// Global because a dialog procedure is a plain function and cannot capture a test's locals.
std::vector<UINT> g_drawnStates;
BOOL RecordsDrawing(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(item->CtlType, ODT_BUTTON);
    EXPECT_EQ(item->CtlID, 20u);
    // A dialog unit is a quarter of a character's width and an eighth of its height. With
    // characters of 1 by 1 here, the button's 20 by 16 units become 5 by 2.
    EXPECT_EQ(item->rcItem, (RECT{0, 0, 5, 2}));
    EXPECT_NE(item->hDC, nullptr);
    g_drawnStates.push_back(item->itemState);
  }
  // True for WM_INITDIALOG lets the dialog place the initial focus itself.
  return message == WM_INITDIALOG;
}

TEST_F(ButtonTest, AnOwnerDrawnButtonIsDrawnByItsParentInEachState) {
  // The list outlives a test, so entries from an earlier run are removed.
  g_drawnStates.clear();
  HWND picture = 0;
  ScriptedInput script;
  script.Then([&] { picture = GetDlgItem(GetActiveWindow(), 20); })
      .Press(VK_TAB)
      .EventsFrom([&]() -> std::vector<platform::InputEvent> {
        // Built only when this step is reached, because the handle is still 0 while the script is
        // being put together.
        return {platform::MousePress{platform::MouseButton::Left, Center(picture)}};
      })
      .EventsFrom([&]() -> std::vector<platform::InputEvent> {
        return {platform::MouseRelease{platform::MouseButton::Left, Center(picture)}};
      })
      .Then([&] { EnableWindow(picture, FALSE); });
  platform::WindowSystem::the().SetInputSource(&script);
  DialogBoxIndirectParam(kPicture, 0, RecordsDrawing, 0);
  // In order: the first painting, the focus after Tab, the press, the release, and the disabling,
  // which leaves the focus flag set.
  EXPECT_EQ(g_drawnStates, (std::vector<UINT>{0, ODS_FOCUS, ODS_FOCUS | ODS_SELECTED, ODS_FOCUS, ODS_FOCUS | ODS_DISABLED}));
}

}  // namespace
}  // namespace test
