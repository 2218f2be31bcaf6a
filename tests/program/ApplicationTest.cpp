/*
 * Runs the calculator from scripted input and checks what comes out: result lines, help topics,
 * message boxes, copied text and saved settings. A test first writes the files that the program is
 * to read, then lines up keys, clicks and any replies to message boxes, and starts the run last.
 * What the window shows is read in steps inside the run.
 */
#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/RunReckoner.h"
#include "platform/executable/ApplicationNames.h"
#include "tests/program/ProgramFixture.h"

// The application object: the decimal separator it takes at start-up, where keys go, help, and the
// whole program run from its one entry.
namespace test {
namespace {

class ApplicationTest : public ProgramTest {
 protected:
  // The result of 1.5+1 as the program writes it.
  std::string CalculatedWith(const char* winIni) {
    // Null leaves the file absent, which is a different case from a file without the entry.
    if (winIni) Write(SettingsDirectory() / "WIN.INI", winIni);
    // A fresh script for each call, since one test calls this once for every row of its table.
    ScriptedInput input;
    std::string line;
    // The line is read before the click that ends the run and takes the window away.
    input.Type("1.5+1").Press(VK_RETURN).Then([&] { line = Lines().at(0); }).Click(IDCANCEL);
    Run(input);
    return line;
  }
};

TEST_F(ApplicationTest, TheSeparatorIsACommaOnlyWhenTheSystemSettingStartsWithOne) {
  struct Row {
    const char* id;
    const char* winIni;
    // The typed keys are the same in every row; a comma setting changes the separator in the
    // echoed expression as well as in the result.
    const char* line;
  } rows[] = {
      {"comma", "[Intl]\nsDecimal=,\n", "1,5+1 = 2,5"},
      {"point", "[Intl]\nsDecimal=.\n", "1.5+1 = 2.5"},
      {"missing-file", nullptr, "1.5+1 = 2.5"},
      {"missing-entry", "[Intl]\nsList=;\n", "1.5+1 = 2.5"},
      {"empty", "[Intl]\nsDecimal=\n", "1.5+1 = 2.5"},
      {"longer-comma", "[Intl]\nsDecimal=,x\n", "1,5+1 = 2,5"},
      {"other-first", "[Intl]\nsDecimal=x,\n", "1.5+1 = 2.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Without this the missing-file row would read the file left by the row before it.
    std::filesystem::remove(SettingsDirectory() / "WIN.INI");
    EXPECT_EQ(CalculatedWith(row.winIni), row.line);
  }
}

// Help
class RecordingViewer : public HelpViewer {
 public:
  // Keeps only the topic number and reports success, so no real help window is needed.
  bool ShowTopic(HWND, const std::string&, const HelpTopic& topic) override {
    topics.push_back(topic.context);
    return true;
  }
  void Close() override { ++closed; }
  std::vector<DWORD> topics;
  // A count and not a flag, so that closing twice would show.
  int closed = 0;
};

TEST_F(ApplicationTest, F1AndTheHelpButtonOpenTheWindowsTopicAndClosingTheWindowClosesHelp) {
  Write(m_root.Path() / "bin" / "RECKONER.HLP", ":help 1\n:topic 131572 The calculator window\nText.\n");
  RecordingViewer viewer;
  SetHelpViewer(&viewer);
  std::vector<DWORD> topicsBeforeAbout;
  script.Press(VK_F1).Click(ID_HELP).Then([&] {
    topicsBeforeAbout = viewer.topics;
    // Posted, not sent, so this step ends before the About box opens and the script can go on to
    // press keys in it.
    PostMessage(Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  });
  // In the About box F1 is no command.
  script.Press(VK_F1).Press(VK_RETURN).Click(IDCANCEL);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(topicsBeforeAbout, (std::vector<DWORD>{131572, 131572}));
  // Still the two from before the About box: F1 inside it added none.
  EXPECT_EQ(viewer.topics.size(), 2u);
  EXPECT_EQ(viewer.closed, 1);
  EXPECT_EQ(shown, std::vector<ShownMessage>{});
}

TEST_F(ApplicationTest, WithoutAHelpFileTheFrameworkSaysSo) {
  RecordingViewer viewer;
  // A viewer is present, so the message can only come from the missing help file.
  SetHelpViewer(&viewer);
  script.Press(VK_F1);
  Answer();
  script.Click(IDCANCEL);
  Run();
  EXPECT_EQ(shown, (std::vector<ShownMessage>{{"Failed to launch help.", "reckoner", MB_OK | MB_ICONEXCLAMATION}}));
}

// Routing of keys
TEST_F(ApplicationTest, AnEscapeInsideTheQuitQuestionDoesNotCountForTheCalculatorWindow) {
  script.Press(VK_ESCAPE);
  // Escape answers the question with Cancel; it belongs to the message box, not to the window.
  Answer(VK_ESCAPE);
  // The click needs a calculator window that is still open, which it is only if the Escape went no
  // further than the question.
  script.Click(IDCANCEL);
  Answer();
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Quit Reckoner?");
  EXPECT_EQ(Dialog(), HWND{0});
}

// The whole program
TEST_F(ApplicationTest, TheProgramRunsFromItsEntryToExitCodeZeroAndLeavesItsSettings) {
  // The settings file is named after the executable, so the name is derived and not written out
  // here.
  std::string profile = NamesFromExecutable(ExecutablePath(nullptr)).profileName;
  Write(SettingsDirectory() / profile, "[Settings]\nOutput=2\nGoniometric=1\n");
  std::string line;
  script.Type("255").Press(VK_RETURN).Then([&] { line = Lines().at(0); });
  // Ctrl+G steps Goniometric from 1 to 2. Finding 2 afterwards proves that the file was written
  // anew, whereas Output=2 was there from the start.
  script.Press('G', Modifiers::Control).Click(IDCANCEL);
  FrontEndServices services;
  services.input = &script;
  char name[] = "reckoner";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(RunReckoner(1, argv, services), 0);
  EXPECT_EQ(line, "255 = $FF");
  std::string settings = Read(SettingsDirectory() / profile);
  EXPECT_NE(settings.find("Output=2"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Goniometric=2"), std::string::npos) << settings;
  // The terminal's cells are kept under the terminal's own keys.
  EXPECT_NE(settings.find("\nTerminalXPosition="), std::string::npos) << settings;
  // The leading line break ties the match to the start of a line, so a longer key with this ending
  // does not pass.
  EXPECT_NE(settings.find("\nTerminalYPosition="), std::string::npos) << settings;
}

TEST_F(ApplicationTest, TheFrontEndsClipboardBringsTheDesktopsTextToAPasteAndHearsEveryCopy) {
  std::vector<std::string> heard;
  std::vector<std::string> lines;
  FrontEndServices services;
  services.input = &script;
  // Only the first line may reach the expression, giving 6*7 = 42.
  services.clipboardProvider = [] { return std::optional<std::string>("6*7\nnot this line"); };
  services.clipboardListener = [&](const std::string& text) { heard.push_back(text); };
  script.Press('V', Modifiers::Control).Press(VK_RETURN).Then([&] { lines = Lines(); });
  script.RightClick(IDC_RESULTS).Press('R').Click(IDCANCEL);
  char name[] = "reckoner";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(RunReckoner(1, argv, services), 0);
  EXPECT_EQ(lines, std::vector<std::string>{"6*7 = 42"});
  // The paste is not reported as a copy; the one text heard is the result copied from the list's
  // menu, with its line end.
  EXPECT_EQ(heard, std::vector<std::string>{"42\r\n"});
}

}  // namespace
}  // namespace test
