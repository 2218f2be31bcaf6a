/*
 * Plays scripted user input against the calculator dialog and checks what it did to the window,
 * the message boxes and the settings file. Apart from the table over PlaceOnScreen, each test
 * writes any settings first, queues its steps on a ScriptedInput and then calls Run, which opens
 * the dialog and plays them. Window handles are good only while Run is under way, so lambdas
 * queued with Then copy what they see into locals, and the expectations look at those copies once
 * Run has returned. Runs within one test share the settings file, which is how a later run sees
 * what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <variant>

#include "app/AboutDlg.h"
#include "platform/gdi/Pictures.h"
#include "platform/menus/Menu.h"
#include "platform/menus/SystemMenu.h"
#include "tests/program/ProgramFixture.h"
#include "window/WindowPlacement.h"

// The calculator window: its settings and place between runs, the ways it closes, the digits
// beside the list, the system menu's About box and the minimized window.
namespace test {
namespace {

class CalculatorDialogTest : public ProgramTest {
 protected:
  // A screen of pixels, as the desktop describes it.
  static platform::DeviceMetrics Desktop() {
    platform::DeviceMetrics metrics;
    // The unit picks the stored position: with pixels the dialog uses XPosition and YPosition,
    // while default metrics stand for the terminal and its own pair of keys.
    metrics.unit = platform::DeviceUnit::Pixel;
    metrics.screen = {640, 480};
    return metrics;
  }
  // Call it from a queued step, while the dialog is open; after Run there is no window left to
  // measure.
  RECT WindowRect() const {
    RECT rect{};
    GetWindowRect(Dialog(), &rect);
    return rect;
  }
};

// Settings
TEST_F(CalculatorDialogTest, StoredChoicesOutOfRangeFallBackToTheFirstItem) {
  // Output is kept from 0 to 3 and Goniometric from 0 to 2. Each is judged alone: Output=4 beside
  // Goniometric=1 gives 0 and 1. Text that is no number also ends at item 0.
  struct Row {
    const char* id;
    const char* settings;
    int output;
    int goniometric;
  } rows[] = {
      {"none", "", 0, 0},
      {"binary-gradients", "[Settings]\nOutput=3\nGoniometric=2\n", 3, 2},
      {"output-too-large", "[Settings]\nOutput=4\nGoniometric=1\n", 0, 1},
      {"output-negative", "[Settings]\nOutput=-1\n", 0, 0},
      {"goniometric-too-large", "[Settings]\nOutput=1\nGoniometric=3\n", 1, 0},
      {"garbage", "[Settings]\nOutput=zwei\nGoniometric=\x01\xFF\n", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    WriteSettings(row.settings);
    ScriptedInput input;
    // -2 is neither an item nor the -1 that means no selection, so a step that never ran cannot
    // pass for a result.
    int output = -2, goniometric = -2;
    input.Then([&] {
      output = Selected(IDC_OUTPUT);
      goniometric = Selected(IDC_GONIOMETRIC);
    });
    Run(input);
    EXPECT_EQ(output, row.output);
    EXPECT_EQ(goniometric, row.goniometric);
  }
}

TEST_F(CalculatorDialogTest, TheStoredPositionIsKeptOnTheScreen) {
  const SIZE window{100, 40};
  const SIZE screen{640, 480};
  // 32767 marks a coordinate that was never stored, and that axis alone is centred: (640 - 100) /
  // 2 = 270 and (480 - 40) / 2 = 220. Otherwise x may leave half the window off either side, from
  // -50 to 640 - 50 = 590. The top edge may not go above 0, and at the bottom half the height
  // stays visible: 480 - 20 = 460.
  struct Row {
    const char* id;
    POINT stored;
    POINT placed;
  } rows[] = {
      {"never-stored", {32767, 32767}, {270, 220}},
      {"x-centred-y-kept", {32767, 100}, {270, 100}},
      {"y-centred-x-kept", {17, 32767}, {17, 220}},
      {"inside", {10, 20}, {10, 20}},
      {"far-left", {-5000, 20}, {-50, 20}},
      {"half-off-left", {-50, 20}, {-50, 20}},
      {"beyond-right", {5000, 20}, {590, 20}},
      {"above-top", {10, -20}, {10, 0}},
      {"below-bottom", {10, 5000}, {10, 460}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(PlaceOnScreen(row.stored, window, screen), row.placed);
  }
}

TEST_F(CalculatorDialogTest, TheWindowOpensWhereItWasClosedAndCentredTheFirstTime) {
  RECT first{}, second{};
  const platform::DeviceMetrics metrics = Desktop();
  // No settings were written before this run, so the dialog finds no stored position and centres
  // itself.
  script.Then([&] { first = WindowRect(); }).Click(IDCANCEL);
  Run(script, metrics);
  EXPECT_EQ(first.left, (metrics.screen.cx - (first.right - first.left)) / 2);
  EXPECT_EQ(first.top, (metrics.screen.cy - (first.bottom - first.top)) / 2);

  WriteSettings("[Settings]\nXPosition=-5000\nYPosition=-20\n");
  ScriptedInput input;
  input.Then([&] { second = WindowRect(); }).Click(IDCANCEL);
  Run(input, metrics);
  EXPECT_EQ(second.left, -((second.right - second.left) / 2));
  EXPECT_EQ(second.top, 0);
  // Closing saves the corrected position, not the -5000 that was read. The leading line feed
  // matters: without it the search would also match the end of TerminalXPosition.
  EXPECT_NE(ReadSettings().find("\nXPosition=" + std::to_string(second.left)), std::string::npos) << ReadSettings();
}

// A position in pixels is no position in cells: the desktop and the terminal share the settings
// file, the output format and the angle unit, but each opens where it was closed itself.
TEST_F(CalculatorDialogTest, TheDesktopAndTheTerminalEachKeepTheirOwnPosition) {
  // Both runs work on this one file. The second must find the first one's changes in it and leave
  // the other display's position alone.
  WriteSettings("[Settings]\nXPosition=300\nYPosition=200\nTerminalXPosition=3\nTerminalYPosition=2\n");
  const struct Row {
    const char* id;
    platform::DeviceMetrics metrics;
    POINT opened;
  } rows[] = {
      {"desktop-pixels", Desktop(), {300, 200}},
      {"terminal-cells", platform::DeviceMetrics{}, {3, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    RECT opened{};
    ScriptedInput input;
    input.Then([&] {
      opened = WindowRect();
      // Moving by one unit each way makes the saved position differ from the loaded one, so
      // 300,200 must come back as 301,201 and 3,2 as 4,3.
      MoveWindow(Dialog(), opened.left + 1, opened.top + 1, RectWidth(opened), RectHeight(opened), TRUE);
    });
    // Ctrl+O moves the output format on by one. It starts at 0 and is pressed once in each run, so
    // the shared Output ends at 2.
    input.Press('O', Modifiers::Control).Click(IDCANCEL);
    Run(input, row.metrics);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((POINT{opened.left, opened.top}), row.opened);
  }
  EXPECT_EQ(ReadSettings(),
            "[Settings]\nXPosition=301\nYPosition=201\nTerminalXPosition=4\nTerminalYPosition=3\nOutput=2\n"
            "Goniometric=0\n");
}

// Closing
TEST_F(CalculatorDialogTest, OnlyACloseRequestAfterEscapeAsksAndOnlyAClosedWindowSavesItsSettings) {
  struct Row {
    const char* id;
    // Both arguments lead to the same script, since the loop passes the fixture and its own
    // member. Rows that answer a question need the fixture for Answer.
    std::function<void(ProgramTest&, ScriptedInput&)> steps;
    std::vector<std::string> questions;
    bool saved;
  } rows[] = {
      {"exit-button", [](ProgramTest&, ScriptedInput& s) { s.Click(IDCANCEL); }, {}, true},
      {"system-close", [](ProgramTest&, ScriptedInput& s) { s.Event(platform::FrameCommand{SC_CLOSE}); }, {}, true},
      {"escape-ok",
       [](ProgramTest& t, ScriptedInput&) {
         t.script.Press(VK_ESCAPE);
         t.Answer(VK_RETURN);
       },
       {"Quit Reckoner?"},
       true},
      {"escape-cancel-then-escape-ok",
       [](ProgramTest& t, ScriptedInput&) {
         t.script.Press(VK_ESCAPE);
         t.Answer(VK_ESCAPE);
         t.script.Press(VK_ESCAPE);
         t.Answer(VK_RETURN);
       },
       {"Quit Reckoner?", "Quit Reckoner?"},
       true},
      {"escape-cancel-then-exit",
       [](ProgramTest& t, ScriptedInput&) {
         // Cancelling the question also forgets the Escape, so the Exit click that follows closes
         // at once and only one question is recorded.
         t.script.Press(VK_ESCAPE);
         t.Answer(VK_ESCAPE);
         t.script.Click(IDCANCEL);
       },
       {"Quit Reckoner?"},
       true},
      {"letters-typed-into-the-question-answer-nothing",
       [](ProgramTest& t, ScriptedInput&) {
         t.script.Press(VK_ESCAPE).Press('C', Modifiers::Alt).Press('C').Press('O');
         t.Answer(VK_RETURN);
       },
       {"Quit Reckoner?"},
       true},
      {"escape-in-dropped-list-then-exit",
       [](ProgramTest& t, ScriptedInput&) {
         // Here Escape only shuts the list that F4 dropped, but it still counts: the question
         // comes with the Exit click, and so the answer is queued after it.
         t.script.Press(VK_F4).Press(VK_ESCAPE).Click(IDCANCEL);
         t.Answer(VK_RETURN);
       },
       {"Quit Reckoner?"},
       true},
      {"input-ends", [](ProgramTest&, ScriptedInput& s) { s.Type("1"); }, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Earlier rows leave a saved file behind. Were it kept, the last row, whose input ends without
    // a close, would seem to have saved its settings.
    std::filesystem::remove(SettingsFile());
    script = ScriptedInput();
    shown.clear();
    row.steps(*this, script);
    Run();
    std::vector<std::string> questions;
    for (const ShownMessage& box : shown) {
      questions.push_back(box.text);
      EXPECT_EQ(box.caption, "Reckoner");
      EXPECT_EQ(box.type, MB_OKCANCEL | MB_ICONQUESTION);
    }
    EXPECT_EQ(questions, row.questions);
    EXPECT_EQ(std::filesystem::exists(SettingsFile()), row.saved);
    EXPECT_EQ(Dialog(), HWND{0});
  }
}

// The digits beside the list
TEST_F(CalculatorDialogTest, HoldingCtrlShowsTheDigitsAndReleasingCtrlOrAltHidesThem) {
  std::vector<bool> visible;
  auto note = [&] { visible.push_back(IsWindowVisible(Item(IDC_LINE_NUMBERS)) != FALSE); };
  script.Then(note).KeyDown(VK_CONTROL).Then(note).KeyUp(VK_CONTROL).Then(note);
  // The fourth note is taken with Ctrl still down: letting go of Alt alone is enough to hide the
  // digits.
  script.KeyDown(VK_CONTROL).KeyDown(VK_MENU).KeyUp(VK_MENU).Then(note).KeyUp(VK_CONTROL).Click(IDCANCEL);
  Run();
  EXPECT_EQ(visible, (std::vector<bool>{false, true, false, false}));
}

// A line too wide for the list brings the horizontal scroll bar, which takes the last of the
// eight lines on the terminal: the digits stand beside the seven lines shown, and Ctrl+8 still
// inserts the line after them.
TEST_F(CalculatorDialogTest, TheDigitsStandBesideTheLinesShownOnly) {
  std::vector<std::string> digits;
  auto note = [&] { digits.push_back(Text(Item(IDC_LINE_NUMBERS))); };
  for (int line = 1; line <= 9; ++line) script.Type(std::to_string(line)).Press(VK_RETURN);
  script.Then([&] { SendMessage(Item(IDC_RESULTS), LB_SETTOPINDEX, 0, 0); });
  script.KeyDown(VK_CONTROL).Then(note).KeyUp(VK_CONTROL);
  // The semicolon makes this a comment line, which enters the list as typed and is wide enough to
  // need the scroll bar.
  script.Type(";" + std::string(200, 'w')).Press(VK_RETURN);
  script.Then([&] {
    SendMessage(Item(IDC_RESULTS), LB_SETTOPINDEX, 0, 0);
    // The box must be empty before Ctrl+8, so that what it holds afterwards is the inserted text
    // alone.
    SetWindowText(Item(IDC_EXPRESSION), "");
  });
  script.KeyDown(VK_CONTROL).Then(note).Press('8', Modifiers::Control).KeyUp(VK_CONTROL);
  std::string inserted;
  script.Then([&] { inserted = Expression(); }).Click(IDCANCEL);
  Run();
  EXPECT_EQ(digits, (std::vector<std::string>{"1\n2\n3\n4\n5\n6\n7\n8", "1\n2\n3\n4\n5\n6\n7"}));
  EXPECT_EQ(inserted, "8") << "the eighth line from the top, which the scroll bar hides";
}

// The system menu and the About box
TEST_F(CalculatorDialogTest, TheSystemMenuEndsWithASeparatorTheAboutItemAndKeepResults) {
  std::vector<platform::MenuItem> items;
  script.Then([&] { items = platform::FindMenu(GetSystemMenu(Dialog(), FALSE))->items; }).Click(IDCANCEL);
  Run();
  // Stops the test here on a shorter menu, where size() - 3 would wrap around and index far
  // outside the vector.
  ASSERT_GE(items.size(), 3u);
  EXPECT_TRUE(items[items.size() - 3].IsSeparator());
  EXPECT_EQ(items[items.size() - 2].text, "&About Reckoner...");
  EXPECT_EQ(items[items.size() - 2].id, IDM_ABOUTBOX);
  EXPECT_EQ(items.back().text, "&Keep Results");
  EXPECT_EQ(items.back().id, IDM_KEEP_RESULTS);
}

TEST_F(CalculatorDialogTest, ZAZInTheAboutBoxRevealsThePictureUntilTheBoxCloses) {
  // Z starts the sequence, A carries it on and a Z after that reveals the picture. Repeating Z or
  // A loses nothing, but another key, Shift included, starts it over: Z A X Z fails, while Z A X Z
  // A Z succeeds through its last three keys. Once revealed, the picture stays whatever is
  // pressed.
  struct Row {
    const char* id;
    std::vector<UINT> keys;
    bool revealed;
  } rows[] = {
      {"zaz", {'Z', 'A', 'Z'}, true},
      {"zzaz", {'Z', 'Z', 'A', 'Z'}, true},
      {"zaaz", {'Z', 'A', 'A', 'Z'}, true},
      {"zaxz", {'Z', 'A', 'X', 'Z'}, false},
      {"zaxz-then-zaz", {'Z', 'A', 'X', 'Z', 'A', 'Z'}, true},
      {"shift-between", {'Z', VK_SHIFT, 'A', 'Z'}, false},
      {"keys-after-reveal", {'Z', 'A', 'Z', 'X', VK_SHIFT}, true},
      {"az", {'A', 'Z'}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScriptedInput input;
    // before and reopened start with the value the test rejects, so a step that never ran shows up
    // as a failure.
    bool before = true, after = false, reopened = true;
    HWND picture = 0;
    // Alt+Space opens the system menu, and A is the mnemonic of its About item.
    input.Press(VK_SPACE, Modifiers::Alt).Press('A').Then([&] {
      picture = GetDlgItem(theApp.m_hWndAboutDlg, IDC_PICTURE);
      before = IsWindowVisible(picture) != FALSE;
    });
    for (UINT key : row.keys) input.Press(key);
    input.Then([&] { after = IsWindowVisible(picture) != FALSE; }).Press(VK_RETURN);
    input.Press(VK_SPACE, Modifiers::Alt).Press('A').Then([&] {
      // The picture is looked up again because the first box, and the handle taken from it, went
      // away with Return.
      reopened = IsWindowVisible(GetDlgItem(theApp.m_hWndAboutDlg, IDC_PICTURE)) != FALSE;
    });
    input.Press(VK_RETURN).Click(IDCANCEL);
    Run(input);
    EXPECT_FALSE(before);
    EXPECT_EQ(after, row.revealed);
    EXPECT_FALSE(reopened);
    EXPECT_EQ(theApp.m_hWndAboutDlg, HWND{0});
  }
}

TEST_F(CalculatorDialogTest, TheAboutBoxShowsTheCopyrightOverTheCalculatorWithTheFocusOnOK) {
  std::string copyright;
  bool onOk = false;
  bool centred = false;
  script.Press(VK_SPACE, Modifiers::Alt).Press('A').Then([&] {
    HWND about = theApp.m_hWndAboutDlg;
    copyright = Text(GetDlgItem(about, IDC_COPYRIGHT));
    onOk = GetFocus() == GetDlgItem(about, IDOK);
    RECT owner{}, box{};
    GetWindowRect(Dialog(), &owner);
    GetWindowRect(about, &box);
    // Compares twice the horizontal centres, which avoids halving. The tolerance of 1 allows for
    // an odd difference in width: an owner from 0 to 81 and a box from 20 to 60 give 81 and 80.
    centred = std::abs((owner.left + owner.right) - (box.left + box.right)) <= 1;
  });
  script.Press(VK_RETURN).Click(IDCANCEL);
  Run();
  EXPECT_NE(copyright.find("Copyright"), std::string::npos);
  EXPECT_TRUE(onOk);
  EXPECT_TRUE(centred);
}

// The minimized window
TEST_F(CalculatorDialogTest, TheMinimizedWindowShowsItsIconInTheMiddle) {
  bool iconic = false;
  platform::Canvas picture;
  RECT client{};
  script.Event(platform::FrameCommand{SC_MINIMIZE}).Then([&] {
    iconic = IsIconic(Dialog()) != FALSE;
    // The drawing is copied because the window is gone by the time it is examined.
    picture = platform::WindowSystem::the().Find(Dialog())->Picture();
    GetClientRect(Dialog(), &client);
  });
  script.Event(platform::FrameCommand{SC_CLOSE});
  Run();
  ASSERT_TRUE(iconic);
  const platform::IconDrawing* icon = nullptr;
  for (const platform::Drawing& drawing : picture) {
    // get_if gives null for other kinds of drawing, so the last icon drawn is the one kept. The
    // pointer reaches into picture, which must stay unchanged while it is used.
    if (auto* found = std::get_if<platform::IconDrawing>(&drawing)) icon = found;
  }
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->icon, LoadIcon(IDI_CALCULATOR));
  // Adding 1 before halving rounds an odd gap up: a client 41 wide with an icon 32 wide puts it at
  // (41 - 32 + 1) / 2 = 5, not 4.
  EXPECT_EQ(icon->at.x, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2);
  EXPECT_EQ(icon->at.y, (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2);
}

}  // namespace
}  // namespace test
