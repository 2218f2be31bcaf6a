/*
 * Drives a HelpWindow with key and mouse events and checks its scroll position, its drawing and
 * its focus. The window must be given a topic with Open before it takes input. Handle returns
 * whether the window took the event, and it needs the screen size because the frame and the
 * visible lines follow from it. Being open and being active are separate states: a window can stay
 * on screen without the keyboard.
 */
#include "frontends/terminal/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/VirtualKeys.h"

namespace test {
namespace {

using terminal::HelpWindow;

constexpr SIZE kScreen{80, 24};

// A topic of 60 numbered lines in a window whose text shows 19 of them.
HelpWindow OpenTopic() {
  HelpWindow help(terminal::Charset::Utf8);
  std::string text;
  for (int line = 1; line <= 60; ++line) text += "line " + std::to_string(line) + "\n";
  help.Open("The calculator window", text);
  return help;
}

void PressKey(HelpWindow& help, UINT key) { help.Handle(platform::KeyPress{key, 0}, kScreen); }

// The limits follow from 60 lines with 19 visible: the last top line is 60 - 19 = 41, and a page
// moves 19 - 1 = 18 lines so that one stays in view.
TEST(HelpWindowTest, ScrollsWithinItsText) {
  const struct {
    const char* id;
    std::vector<UINT> keys;
    int top;
  } rows[] = {
      {"down", {VK_DOWN, VK_DOWN}, 2},
      {"up-stops-at-the-top", {VK_DOWN, VK_UP, VK_UP}, 0},
      {"page-down-keeps-a-line", {VK_NEXT}, 18},
      {"end-shows-the-last-page", {VK_END}, 41},
      {"down-stops-at-the-last-page", {VK_END, VK_DOWN}, 41},
      {"home", {VK_END, VK_HOME}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    HelpWindow help = OpenTopic();
    for (UINT key : row.keys) PressKey(help, key);
    EXPECT_EQ(help.TopLine(), row.top);
  }
}

TEST(HelpWindowTest, DrawsTitleAndTextFromTheTopLine) {
  HelpWindow help = OpenTopic();
  // One step down makes the top line index 1, so the 19 visible lines are 2 to 20.
  PressKey(help, VK_DOWN);
  terminal::CellGrid grid(kScreen.cx, kScreen.cy, terminal::Charset::Utf8);
  help.Draw(grid);
  std::string rows = grid.Rows();
  EXPECT_NE(rows.find("Help: The calculator window"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("line 1\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("line 2 "), std::string::npos) << rows;
  EXPECT_NE(rows.find("line 20 "), std::string::npos) << rows;
  EXPECT_EQ(rows.find("line 21 "), std::string::npos) << rows;
}

// Escape and the close box close it; a click outside gives the keyboard back and is not taken.
TEST(HelpWindowTest, ClosesAndGivesTheKeyboardBack) {
  HelpWindow escaped = OpenTopic();
  EXPECT_TRUE(escaped.Handle(platform::KeyPress{VK_ESCAPE, 0x1B}, kScreen));
  EXPECT_FALSE(escaped.IsOpen());

  HelpWindow clicked = OpenTopic();
  RECT frame = clicked.Frame(kScreen);
  POINT closeBox{frame.right - 4, frame.top + 1};
  EXPECT_TRUE(clicked.Handle(platform::MousePress{platform::MouseButton::Left, closeBox}, kScreen));
  EXPECT_FALSE(clicked.IsOpen());

  // The order matters here. An active window takes a letter but leaves Ctrl alone; the click at
  // 0,0 then makes it inactive while it stays open, and from there even Escape is refused until
  // Activate.
  HelpWindow left = OpenTopic();
  EXPECT_TRUE(left.Handle(platform::KeyPress{'A', 'a'}, kScreen));
  EXPECT_FALSE(left.Handle(platform::KeyPress{VK_CONTROL, 0}, kScreen));
  EXPECT_FALSE(left.Handle(platform::MousePress{platform::MouseButton::Left, {0, 0}}, kScreen));
  EXPECT_TRUE(left.IsOpen());
  EXPECT_FALSE(left.IsActive());
  EXPECT_FALSE(left.Handle(platform::KeyPress{VK_ESCAPE, 0x1B}, kScreen));
  left.Activate();
  EXPECT_TRUE(left.IsActive());
}

}  // namespace
}  // namespace test
