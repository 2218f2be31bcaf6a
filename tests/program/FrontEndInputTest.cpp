#include <gtest/gtest.h>

#include "platform/executable/ApplicationNames.h"
#include "platform/menus/MenuTracking.h"
#include "tests/program/ProgramFixture.h"

// What a front end hands the program besides keys, the mouse and drops: text pasted by the front
// end's own means, and notices of its own.
namespace test {
namespace {

class FrontEndInputTest : public ProgramTest {};

// A terminal's paste and Ctrl+V agree: the first line into the box at the caret, nothing
// calculated. The front end's paste leaves the clipboard as it was.
TEST_F(FrontEndInputTest, APasteTakesItsFirstLineAsCtrlVDoesAndCalculatesNothing) {
  const std::string pasted = "3+3\r\n4+4\n5+5";
  struct Seen {
    std::string expression;
    std::vector<std::string> lines;
    std::optional<std::string> clipboard;
  };
  auto seen = [](Seen& into) {
    return [&into] { into = {Expression(), Lines(), ClipboardText()}; };
  };
  Seen byFrontEnd, byCtrlV;
  ASSERT_TRUE(ReceiveDesktopClipboardText("old"));
  script.Type("1+").Event(platform::TextPaste{pasted}).Then(seen(byFrontEnd));
  script.Then([&] {
    SetWindowText(Item(IDC_EXPRESSION), "1+");
    SendMessage(Item(IDC_EXPRESSION), CB_SETEDITSEL, 0, MAKELONG(2, 2));
    ReceiveDesktopClipboardText(pasted);
  });
  script.Press('V', Modifiers::Control).Then(seen(byCtrlV));
  Run();
  EXPECT_EQ(byFrontEnd.expression, "1+3+3");
  EXPECT_EQ(byFrontEnd.lines, std::vector<std::string>{});
  EXPECT_EQ(byFrontEnd.clipboard, "old");
  EXPECT_EQ(byCtrlV.expression, byFrontEnd.expression);
  EXPECT_EQ(byCtrlV.lines, byFrontEnd.lines);
}

TEST_F(FrontEndInputTest, APasteWhileAMenuIsOpenGoesNowhere) {
  std::string expression = "unread";
  bool menuWasOpen = false;
  script.Type("1+1").Press(VK_RETURN).RightClick(IDC_RESULTS);
  script.Then([&] { menuWasOpen = platform::CurrentMenu() != nullptr; });
  script.Event(platform::TextPaste{"9"}).Press(VK_ESCAPE).Then([&] { expression = Expression(); });
  Run();
  EXPECT_TRUE(menuWasOpen);
  EXPECT_EQ(expression, "");
}

TEST_F(FrontEndInputTest, ANoticeIsShownOverTheWindowAndTheWindowGoesOn) {
  script.Event(platform::FrontEndNotice{"Only part of the paste was taken."});
  Answer();
  script.Type("2*3").Press(VK_RETURN);
  std::vector<std::string> lines;
  script.Then([&] { lines = Lines(); });
  Run();
  // Captioned with the running executable's name, which is the program's for a user.
  std::string caption = NamesFromExecutable(ExecutablePath(nullptr)).appName;
  EXPECT_EQ(shown,
            (std::vector<ShownMessage>{{"Only part of the paste was taken.", caption, MB_OK | MB_ICONEXCLAMATION}}));
  EXPECT_EQ(lines, std::vector<std::string>{"2*3 = 6"});
}

}  // namespace
}  // namespace test
