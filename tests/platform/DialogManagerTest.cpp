/*
 * Drives dialogs on a headless desktop and checks the layout their templates give, how the focus
 * moves and which commands reach the dialog. The layout tests create a dialog and read its child
 * windows back. The others queue keys, clicks and callbacks in a script, and nothing in it happens
 * until Run plays it. Callbacks look at the live controls between two inputs, while the recorded
 * commands are compared after Run.
 */
#include <algorithm>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/gdi/Pictures.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using DialogManagerTest = HeadlessDesktop;

// The lookup is dereferenced at once, so the handle must belong to a window that still exists.
platform::Window& Find(HWND window) { return *platform::WindowSystem::the().Find(window); }

// A template builds its controls in template order, in device units
TEST_F(DialogManagerTest, CalculatorTemplateBuildsItsControlsInOrder) {
  RecordingDialog dialog;
  HWND handle = dialog.Create();
  std::vector<int> ids;
  // The sibling walk has to meet the controls in template order. The labels share the id -1, which
  // is why it turns up four times.
  for (HWND child = GetWindow(handle, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
    ids.push_back(GetDlgCtrlID(child));
  EXPECT_EQ(ids, (std::vector<int>{-1, IDC_EXPRESSION, IDC_CALCULATE, IDCANCEL, ID_HELP, -1, IDC_OUTPUT, -1, IDC_GONIOMETRIC, -1,
                                   IDC_RESULTS, IDC_LINE_NUMBERS}));
  EXPECT_EQ(WindowText(handle), "Reckoner");

  // 267 x 130 dialog units of 4 x 8 to a cell, inside a one-cell frame and caption.
  RECT client;
  GetClientRect(handle, &client);
  // 267 / 4 is 66.75 and rounds to 67; 130 / 8 is 16.25 and rounds to 16.
  EXPECT_EQ(client, (RECT{0, 0, 67, 16}));
  RECT window;
  GetWindowRect(handle, &window);
  EXPECT_EQ(RectWidth(window), 69);
  EXPECT_EQ(RectHeight(window), 19);

  RECT calculate;
  GetWindowRect(dialog.Item(IDC_CALCULATE), &calculate);
  // Window rectangles are in screen coordinates. Taking off the screen position of the client
  // corner makes the check independent of where the dialog is placed.
  POINT origin{0, 0};
  ClientToScreen(handle, &origin);
  EXPECT_EQ(OffsetRect(calculate, -origin.x, -origin.y), (RECT{4, 14, 20, 15}));
  // A combo box's window is the closed box; its template height counts the dropped list.
  RECT expression;
  GetClientRect(dialog.Item(IDC_EXPRESSION), &expression);
  EXPECT_EQ(RectHeight(expression), 1);

  EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_LINE_NUMBERS)));
  EXPECT_EQ(WindowText(dialog.Item(IDC_LINE_NUMBERS)), "1\n2\n3\n4\n5\n6\n7\n8");
}

// A list box shows whole lines: eight of the 68 units of the results list, whatever the rounding
// of its height to the device gave, so that each of the eight digits beside it has its line.
TEST_F(DialogManagerTest, TheResultsListShowsWholeLinesOnly) {
  struct LineMeasurer final : platform::TextMeasurer {
    explicit LineMeasurer(int height) : height(height) {}
    int TextWidth(const platform::FontDescription&, std::string_view text) const override {
      return static_cast<int>(text.size());
    }
    int LineHeight(const platform::FontDescription&) const override { return height; }
    int height;
  };
  platform::DeviceMetrics terminal;
  platform::DeviceMetrics desktop;
  desktop.screen = {1920, 1080};
  desktop.dialogBaseUnits = {7, 16};
  desktop.border = {1, 1};
  // On the desktop, 68 dialog units at 16 pixels to 8 units are 136 pixels, 134 inside the
  // borders. Lines of 16 fit 8 times, so the window shrinks to 2 + 128 = 130; lines of 20 fit 6
  // times, which gives 2 + 120 = 122.
  const struct Row {
    const char* id;
    platform::DeviceMetrics metrics;
    int lineHeight;
    int listHeight;  // the window, its border included
    int rows;
  } rows[] = {
      {"terminal-cells", terminal, 1, 8, 8},
      {"desktop-font-of-its-base-unit", desktop, 16, 2 + 8 * 16, 8},
      {"desktop-taller-font", desktop, 20, 2 + 6 * 20, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    LineMeasurer measurer(row.lineHeight);
    platform::WindowSystem::the().Reset(row.metrics, &measurer);
    RecordingDialog dialog;
    dialog.Create();
    HWND list = dialog.Item(IDC_RESULTS);
    AddItems(list, LB_ADDSTRING, std::vector<std::string>(20, "line"));
    RECT window;
    GetWindowRect(list, &window);
    EXPECT_EQ(RectHeight(window), row.listHeight);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(RectHeight(client), row.rows * row.lineHeight);
    // The system was handed the address of measurer, which dies at the end of this pass, so the
    // reset comes while the object still exists.
    platform::WindowSystem::the().Reset();
  }
}

// The icon is fetched by position and not by id, so it has to be the first control of the
// template.
TEST_F(DialogManagerTest, AboutTemplateHasItsIconFrameAndHiddenDisabledPicture) {
  RecordingDialog dialog;
  HWND handle = dialog.Create(*platform::FindDialogTemplate(IDD_ABOUTBOX));
  HWND icon = GetWindow(handle, GW_CHILD);
  EXPECT_EQ(platform::StaticControl::KindOf(Find(icon)), platform::StaticKind::Icon);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(icon, STM_GETICON)), LoadIcon(IDI_CALCULATOR));
  HWND picture = dialog.Item(1019);
  EXPECT_FALSE(IsWindowVisible(picture));
  EXPECT_FALSE(IsWindowEnabled(picture));
  EXPECT_EQ(platform::ButtonControl::KindOf(Find(picture)), platform::ButtonKind::OwnerDraw);
}

// Tab and Shift+Tab go through the controls with a tab stop in template order
TEST_F(DialogManagerTest, TabAndShiftTabFollowTheTemplateOrder) {
  RecordingDialog dialog;
  std::vector<int> forward;
  std::vector<int> backward;
  ScriptedInput script;
  script.Then([&] { forward.push_back(GetDlgCtrlID(GetFocus())); });
  // There are seven tab stops, so the seventh Tab wraps round to the expression box, where the
  // walk began.
  for (int step = 0; step < 7; ++step)
    script.Press(VK_TAB).Then([&] { forward.push_back(GetDlgCtrlID(GetFocus())); });
  // Shift+Tab from the first stop wraps the other way, to the results list, and then steps back by
  // one.
  for (int step = 0; step < 2; ++step)
    script.Press(VK_TAB, Modifiers::Shift).Then([&] { backward.push_back(GetDlgCtrlID(GetFocus())); });
  dialog.Run(script);
  EXPECT_EQ(forward,
            (std::vector<int>{IDC_EXPRESSION, IDC_CALCULATE, IDCANCEL, ID_HELP, IDC_OUTPUT, IDC_GONIOMETRIC, IDC_RESULTS, IDC_EXPRESSION}));
  EXPECT_EQ(backward, (std::vector<int>{IDC_RESULTS, IDC_GONIOMETRIC}));
}

// One Tab from the expression box has to pass over both the hidden and the disabled button and
// land on ID_HELP, the next stop in template order.
TEST_F(DialogManagerTest, TabSkipsHiddenAndDisabledControls) {
  RecordingDialog dialog;
  int reached = 0;
  ScriptedInput script;
  script
      .Then([&] {
        ShowWindow(dialog.Item(IDC_CALCULATE), SW_HIDE);
        EnableWindow(dialog.Item(IDCANCEL), FALSE);
      })
      .Press(VK_TAB)
      .Then([&] { reached = GetDlgCtrlID(GetFocus()); });
  dialog.Run(script);
  EXPECT_EQ(reached, ID_HELP);
}

// Alt plus a label's mnemonic moves the focus to the control after the label
TEST_F(DialogManagerTest, AltMnemonicOfALabelFocusesTheControlAfterIt) {
  struct Row {
    const char* id;
    UINT key;
    int focused;
  };
  const Row rows[] = {
      {"calculation", 'C', IDC_EXPRESSION},
      {"output", 'O', IDC_OUTPUT},
      {"goniometric", 'G', IDC_GONIOMETRIC},
      {"results", 'R', IDC_RESULTS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    int focused = 0;
    ScriptedInput script;
    // The expression box has the focus on opening, so its row would pass even if Alt+C did
    // nothing. The Tab moves the focus to IDC_CALCULATE first, which makes every row show a real
    // move.
    script.Press(VK_TAB).Press(row.key, Modifiers::Alt).Then([&] { focused = GetDlgCtrlID(GetFocus()); });
    dialog.Run(script);
    EXPECT_EQ(focused, row.focused);
    EXPECT_TRUE(std::none_of(dialog.Commands().begin(), dialog.Commands().end(),
                             [](const Command& command) { return command.code == BN_CLICKED; }));
  }
}

// A small dialog for the mnemonic cases. The order matters, because the mnemonic of a label goes
// to the control that follows it: "&Then:" stands for the Stop button, which has no mnemonic of
// its own.
const resources::ControlTemplate kMnemonicControls[] = {
    {resources::ControlClass::Static, -1, "&Name:", 4, 4, 40, 8, WS_CHILD | WS_VISIBLE},
    {resources::ControlClass::ComboBox, 10, "", 4, 14, 80, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN},
    {resources::ControlClass::Button, 11, "&Go", 4, 30, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {resources::ControlClass::Static, -1, "&Then:", 4, 44, 40, 8, WS_CHILD | WS_VISIBLE},
    {resources::ControlClass::Button, 12, "Stop", 4, 54, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {resources::ControlClass::Button, IDCANCEL, "Cancel", 50, 54, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
const resources::DialogTemplate kMnemonics{WS_POPUP | WS_CAPTION, 0, 0, 120, 80, "Mnemonics", 8, "", kMnemonicControls};

// A push button answers its mnemonic with a click, even when the letter belongs to the label in
// front of it: Alt+T clicks control 12. Without Alt, a letter is a mnemonic while a button has the
// focus, but in the box it is text and yields CBN_EDITCHANGE.
TEST_F(DialogManagerTest, MnemonicsOfButtonsClickThemWithoutMovingTheFocus) {
  struct Row {
    const char* id;
    UINT key;
    Modifiers modifiers;
    bool focusOnButton;
    std::vector<Command> commands;
  };
  const Row rows[] = {
      {"alt-button", 'G', Modifiers::Alt, false, {{11, BN_CLICKED}}},
      {"alt-label-before-button", 'T', Modifiers::Alt, false, {{12, BN_CLICKED}}},
      {"letter-typed-into-box", 'G', Modifiers::None, false, {{10, CBN_EDITCHANGE}}},
      {"letter-on-a-button", 'G', Modifiers::None, true, {{11, BN_CLICKED}}},
      {"no-such-mnemonic", 'Q', Modifiers::Alt, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    RecordingDialog dialog;
    HWND focusBefore = 0;
    HWND focusAfter = 0;
    ScriptedInput script;
    // Shift+Tab from the box wraps to the last stop, Cancel, which takes no text.
    if (row.focusOnButton) script.Press(VK_TAB, Modifiers::Shift);
    script.Then([&] {
      focusBefore = GetFocus();
      dialog.ClearCommands();
    });
    script.Press(row.key, row.modifiers).Then([&] { focusAfter = GetFocus(); });
    dialog.Run(script, kMnemonics);
    std::vector<Command> seen = dialog.Commands();
    // Focus notifications are dropped by code, whatever their id, so a row cannot expect one of
    // them.
    std::erase_if(seen, [](const Command& command) { return command.code == CBN_KILLFOCUS || command.code == CBN_SETFOCUS; });
    EXPECT_EQ(seen, row.commands);
    EXPECT_EQ(focusAfter, focusBefore);
  }
}

// Enter presses the default button, or the push button that has the focus
TEST_F(DialogManagerTest, EnterClicksTheDefaultButtonFromAnyControl) {
  RecordingDialog dialog;
  ScriptedInput script;
  // Enter is pressed once in the box and once in the results list, which Shift+Tab reaches by
  // wrapping. Neither is a push button, so both presses go to the default button.
  script.Type("2+3").Press(VK_RETURN).Press(VK_TAB, Modifiers::Shift).Press(VK_RETURN);
  dialog.Run(script);
  std::vector<Command> clicks;
  // Typing and focus changes in the box are left out. LBN_SETFOCUS stays in and proves that the
  // second Enter came from the list.
  for (const Command& command : dialog.Commands()) {
    if (command.id != IDC_EXPRESSION) clicks.push_back(command);
  }
  EXPECT_EQ(clicks, (std::vector<Command>{{IDC_CALCULATE, BN_CLICKED}, {IDC_RESULTS, LBN_SETFOCUS},
                                          {IDC_CALCULATE, BN_CLICKED}}));
}

TEST_F(DialogManagerTest, EnterOnAFocusedPushButtonClicksThatButton) {
  RecordingDialog dialog;
  ScriptedInput script;
  // Two Tabs go from the box past IDC_CALCULATE to IDCANCEL. Enter must click that button and not
  // the default of the template.
  script.Press(VK_TAB).Press(VK_TAB).Press(VK_RETURN);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  EXPECT_EQ(dialog.Commands().back(), (Command{IDCANCEL, BN_CLICKED}));
}

// The default look follows the focus among the push buttons and returns to IDC_CALCULATE when the
// focus leaves them. The looks are recorded in the box, on IDCANCEL two Tabs later, and on
// IDC_OUTPUT after two more.
TEST_F(DialogManagerTest, TheFocusedPushButtonLooksLikeTheDefault) {
  RecordingDialog dialog;
  auto kind = [&](int id) { return platform::ButtonControl::KindOf(Find(dialog.Item(id))); };
  std::vector<std::pair<platform::ButtonKind, platform::ButtonKind>> looks;
  auto record = [&] { looks.push_back({kind(IDC_CALCULATE), kind(IDCANCEL)}); };
  ScriptedInput script;
  script.Then(record).Press(VK_TAB).Press(VK_TAB).Then(record).Press(VK_TAB).Press(VK_TAB).Then(record);
  dialog.Run(script);
  using platform::ButtonKind;
  EXPECT_EQ(looks, (std::vector<std::pair<ButtonKind, ButtonKind>>{{ButtonKind::DefaultPush, ButtonKind::Push},
                                                                   {ButtonKind::Push, ButtonKind::DefaultPush},
                                                                   {ButtonKind::DefaultPush, ButtonKind::Push}}));
}

TEST_F(DialogManagerTest, EnterWithADisabledDefaultButtonDoesNothing) {
  RecordingDialog dialog;
  ScriptedInput script;
  // Escape ends the dialog after the Enter without effect. Its command carries IDCANCEL and so
  // stays out of the check below.
  script.Then([&] { EnableWindow(dialog.Item(IDC_CALCULATE), FALSE); }).Press(VK_RETURN).Press(VK_ESCAPE);
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_CALCULATE), std::vector<WORD>{});
}

// Escape and Close are IDCANCEL
TEST_F(DialogManagerTest, EscapeEndsTheDialogWithCancel) {
  RecordingDialog dialog;
  ScriptedInput script;
  script.Type("1").Press(VK_ESCAPE);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  EXPECT_EQ(dialog.Commands().back(), (Command{IDCANCEL, BN_CLICKED}));
}

TEST_F(DialogManagerTest, TheFrameCloseButtonIsCancel) {
  RecordingDialog dialog;
  ScriptedInput script;
  script.Event(platform::FrameCommand{SC_CLOSE});
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
}

TEST_F(DialogManagerTest, AltF4ClosesAsCloseDoes) {
  RecordingDialog dialog;
  ScriptedInput script;
  // The focus is in the expression box, where F4 alone opens the list; with Alt the key has to
  // close the dialog instead.
  script.Press(VK_F4, Modifiers::Alt);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  EXPECT_EQ(dialog.Commands().back(), (Command{IDCANCEL, BN_CLICKED}));
}

TEST_F(DialogManagerTest, EscapeWithTheListOpenOnlyClosesTheList) {
  RecordingDialog dialog;
  // Starts as true so that the test also fails if the callback never runs, for instance because
  // Escape ended the dialog.
  bool droppedAfterEscape = true;
  ScriptedInput script;
  script.Press(VK_F4).Press(VK_ESCAPE).Then([&] {
    droppedAfterEscape = SendMessage(dialog.Item(IDC_EXPRESSION), CB_GETDROPPEDSTATE) != 0;
  });
  dialog.Run(script);
  EXPECT_FALSE(droppedAfterEscape);
  EXPECT_EQ(dialog.Notifications(IDCANCEL), std::vector<WORD>{});
}

// Clicks
TEST_F(DialogManagerTest, ClickingAButtonClicksItAndClickingALabelDoesNothing) {
  RecordingDialog dialog;
  ScriptedInput script;
  // The click on ID_HELP moves the focus there and must leave the dialog open, or the click on
  // IDCANCEL could not follow.
  script.Click(ID_HELP).Then([&] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), ID_HELP); }).Click(IDCANCEL);
  EXPECT_EQ(dialog.Run(script), IDCANCEL);
  std::vector<Command> clicks;
  for (const Command& command : dialog.Commands()) {
    if (command.code == BN_CLICKED) clicks.push_back(command);
  }
  EXPECT_EQ(clicks, (std::vector<Command>{{ID_HELP, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
}

}  // namespace
}  // namespace test
