/*
 * Runs application objects from start-up to exit against the simulated desktop, with the program's
 * directories placed in a scratch. The fixture reads and writes files there directly, so tests can
 * prepare settings and help files or inspect what the application wrote. Tests with dialogs hand a
 * ScriptedInput to the window system before DoModal. Its steps then run inside the modal loops,
 * nested ones included, and so must end with the keys that close each open dialog.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/MessageFilter.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CDialog.h"
#include "resources/ResourceIds.h"
#include "tests/platform/TestApplication.h"
#include "tests/support/ScratchPlaces.h"

// The application object: its start-up and names, its settings file, its message boxes and help.
namespace test {
namespace {

namespace fs = std::filesystem;

// The program's places in a scratch, so that settings files are the test's own.
class ApplicationTest : public HeadlessDesktop {
 protected:
  void SetUp() override {
    HeadlessDesktop::SetUp();
  }
  void TearDown() override {
    // The help test registers a viewer that lives on its own stack, so the pointer must not stay
    // registered for the next test.
    SetHelpViewer(nullptr);
    HeadlessDesktop::TearDown();
  }

  fs::path SettingsDirectory() const { return m_root.SettingsDirectory(); }
  // Makes the missing parent directories first and writes in binary mode, so the file holds
  // exactly the given bytes.
  void Write(const fs::path& path, const std::string& bytes) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that does not exist reads as an empty string, the same as an empty file.
  std::string Read(const fs::path& path) const {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }

  // GoogleTest builds a new fixture for each test, so every test gets its own scratch and sees no
  // settings from another.
  ScratchPlaces m_root;
};

// A program of Reckoner's shape: everything happens in InitInstance, which runs one dialog.
class CStartedApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    // Copies the names as strings while the application runs, so the test can still compare them
    // after AfxWinMain has returned.
    names = {m_pszAppName, m_pszHelpFilePath, m_pszProfileName};
    // Room for one character and the terminator, which is all a one-character separator needs.
    char separator[2] = "";
    ::GetProfileString("Intl", "sDecimal", ".", separator, sizeof separator);
    decimalSeparator = separator;
    CDialog calculator(IDD_CALCULATOR);
    m_pMainWnd = &calculator;
    calculator.DoModal();
    // The dialog is a local object, so the pointer to it has to be cleared before it goes out of
    // scope.
    m_pMainWnd = nullptr;
    steps.push_back("init");
    // FALSE means there is no main message loop to enter, since the dialog has already run.
    // AfxWinMain must still go on to ExitInstance, which the recorded steps prove.
    return FALSE;
  }
  int ExitInstance() override {
    steps.push_back("exit");
    // An unusual value, so that the test can recognise it as the result AfxWinMain passes on.
    return 7;
  }
  BOOL ProcessMessageFilter(int code, LPMSG) override {
    filterCodes.push_back(code);
    // FALSE lets every message continue on its way, so the filter records without disturbing the
    // dialog.
    return FALSE;
  }

  std::vector<std::string> names;
  std::string decimalSeparator;
  std::vector<std::string> steps;
  std::vector<int> filterCodes;
};

// Start-up and shutdown
TEST_F(ApplicationTest, AfxWinMainNamesTheProgramRunsInitInstanceAndEndsThroughExitInstance) {
  // A comma differs from the "." that InitInstance gives as the default, so finding it proves that
  // the value came from this file.
  Write(SettingsDirectory() / "WIN.INI", "[Intl]\nsDecimal=,\n");
  CStartedApp app;
  ScriptedInput script;
  script.Press(VK_ESCAPE);
  platform::WindowSystem::the().SetInputSource(&script);
  // Deliberately not the path of the running program: the names expected below come from
  // ExecutablePath, so start-up must not take them from this argument.
  char argv0[] = "somewhere/else";
  char* argv[] = {argv0, nullptr};

  EXPECT_EQ(AfxWinMain(1, argv), 7);
  std::string executable = ExecutablePath(nullptr);
  // Keeps the trailing slash: "/build/platform_tests" becomes "/build/", to which the name of the
  // help file is added.
  std::string directory = executable.substr(0, executable.rfind('/') + 1);
  EXPECT_EQ(app.names,
            (std::vector<std::string>{"platform_tests", directory + "PLATFORM_TESTS.HLP", "PLATFORM_TESTS.INI"}));
  EXPECT_EQ(app.decimalSeparator, ",");
  EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));
  ASSERT_FALSE(app.filterCodes.empty()) << "the hook was installed for InitInstance's dialog";
  // The number of calls so far. A message offered to the filter after the end must not add to it.
  std::size_t seen = app.filterCodes.size();
  MSG message{};
  EXPECT_FALSE(CallMsgFilter(&message, MSGF_DIALOGBOX));
  EXPECT_EQ(app.filterCodes.size(), seen) << "the hook is gone once the program has ended";
}

TEST_F(ApplicationTest, WithoutAnApplicationObjectTheProgramEndsAtOnce) {
  char argv0[] = "reckoner";
  char* argv[] = {argv0, nullptr};
  // Holds only while no application object is alive, which is why the other tests create theirs as
  // locals.
  EXPECT_EQ(AfxWinMain(1, argv), -1);
}

TEST_F(ApplicationTest, AGivenNameStaysAndTheFilesAreNamedAfterTheExecutable) {
  // The name given here stays, while the file names follow the executable in capitals. The help
  // file gets the full directory, space included, and the settings file is a bare name.
  CWinApp app("Reckoner");
  ASSERT_TRUE(AfxWinInit("/opt/my apps/reckoner"));
  EXPECT_STREQ(app.m_pszAppName, "Reckoner");
  EXPECT_STREQ(app.m_pszHelpFilePath, "/opt/my apps/RECKONER.HLP");
  EXPECT_STREQ(app.m_pszProfileName, "RECKONER.INI");
}

// The settings file
TEST_F(ApplicationTest, ProfileCallsUseTheSettingsFileNamedAfterTheProgram) {
  TestApplication app((m_root.Path() / "bin" / "reckoner").string());
  // Nothing has been written yet, so both reads must return the defaults they were given.
  EXPECT_EQ(app.GetProfileInt("Settings", "Output", 32767), 32767);
  EXPECT_EQ(app.GetProfileString("Settings", "Output", "none"), "none");
  EXPECT_TRUE(app.WriteProfileInt("Settings", "XPosition", -5));
  // Longer than the read buffer on purpose. All 300 characters must reach the file, but reading
  // returns 259 of them, since the 260th byte is the terminator.
  EXPECT_TRUE(app.WriteProfileString("Settings", "Note", std::string(300, 'x').c_str()));
  EXPECT_EQ(Read(SettingsDirectory() / "RECKONER.INI"),
            "[Settings]\nXPosition=-5\nNote=" + std::string(300, 'x') + "\n");
  // Section and key are found regardless of case, and a number written as an integer can also be
  // read as text.
  EXPECT_EQ(app.GetProfileInt("settings", "xposition", 0), -5);
  EXPECT_EQ(app.GetProfileString("Settings", "XPosition"), "-5");
  EXPECT_EQ(app.GetProfileString("Settings", "Note"), CString(std::string(259, 'x'))) << "read into 260 bytes";
}

TEST_F(ApplicationTest, ASettingsFileThatCannotBeWrittenIsAFailedWrite) {
  // The settings directory would have to be made inside a file.
  Write(m_root.Path() / "config", "not a directory");
  TestApplication app((m_root.Path() / "bin" / "reckoner").string());
  EXPECT_FALSE(app.WriteProfileInt("Settings", "Output", 1));
  EXPECT_FALSE(app.WriteProfileString("Settings", "Output", "1"));
  // The failed writes must leave no trace in memory either: the read gives the default 0, not the
  // 1 that was to be written.
  EXPECT_EQ(app.GetProfileInt("Settings", "Output", 0), 0);
}

// Message boxes of the framework
TEST_F(ApplicationTest, MessageBoxesTakeTheApplicationsNameAndTheDefaultIcon) {
  // One way of showing a box, with the text, caption and style it must end up with. A missing
  // caption becomes the application's name. A missing icon becomes the question mark for the
  // yes/no styles and the exclamation mark for the others, while an icon that is given stays.
  struct Row {
    const char* id;
    std::function<int(CWnd& window)> show;
    ShownMessage shown;
    int answer;
  };
  const Row rows[] = {
      {"afx-text", [](CWnd&) { return AfxMessageBox("Out of paper."); },
       {"Out of paper.", "Reckoner", MB_OK | MB_ICONEXCLAMATION}, IDOK},
      {"afx-string-with-stop", [](CWnd&) { return AfxMessageBox(145, MB_OK | MB_ICONSTOP); },
       {"Could not open file", "Reckoner", MB_ICONSTOP}, IDOK},
      {"window-default-caption", [](CWnd& window) { return window.MessageBox("Out of paper."); },
       {"Out of paper.", "Reckoner", MB_OK | MB_ICONEXCLAMATION}, IDOK},
      {"window-okcancel", [](CWnd& window) { return window.MessageBox("Quit?", "Calc", MB_OKCANCEL); },
       {"Quit?", "Calc", MB_OKCANCEL | MB_ICONEXCLAMATION}, IDOK},
      {"window-yesno", [](CWnd& window) { return window.MessageBox("Quit?", nullptr, MB_YESNO); },
       {"Quit?", "Reckoner", MB_YESNO | MB_ICONQUESTION}, IDYES},
      {"window-yesnocancel", [](CWnd& window) { return window.MessageBox("Quit?", nullptr, MB_YESNOCANCEL); },
       {"Quit?", "Reckoner", MB_YESNOCANCEL | MB_ICONQUESTION}, IDYES},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WindowSystem::the().Reset();
    TestApplication app;
    CDialog dialog(IDD_CALCULATOR);
    int answer = 0;
    bool dialogDisabled = false;
    std::vector<ShownMessage> shown;
    ScriptedInput script;
    // The call does not return until the box is closed, so the steps after this one run inside the
    // box's own loop. That is how the next step can look at the dialog while the box is open.
    script.Then([&] { answer = row.show(dialog); });
    script.Then([&] { dialogDisabled = !dialog.IsWindowEnabled(); });
    // The Escape after the answer closes the calculator dialog. Without it DoModal below would not
    // return.
    AnswerMessageBox(script, shown).Press(VK_ESCAPE);
    platform::WindowSystem::the().SetInputSource(&script);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, std::vector<ShownMessage>{row.shown});
    EXPECT_EQ(answer, row.answer);
    EXPECT_TRUE(dialogDisabled) << "the box belongs to the dialog";
  }
}

// Help for the active dialog
class CHelpApp : public TestApplication {
 public:
  using TestApplication::TestApplication;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, TestApplication)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

TEST_F(ApplicationTest, HelpOpensTheTopicOfTheActiveDialog) {
  // Notes the context number of each topic and reports it as shown, so the test needs no real help
  // window.
  struct Recorder : HelpViewer {
    bool ShowTopic(HWND, const std::string&, const HelpTopic& topic) override {
      topics.push_back(topic.context);
      return true;
    }
    void Close() override {}
    std::vector<DWORD> topics;
  } viewer;
  SetHelpViewer(&viewer);
  // The topic numbers must equal HID_BASE_RESOURCE plus the ids of the two dialogs, as compared at
  // the end.
  Write(m_root.Path() / "bin" / "RECKONER.HLP",
        ":help 1\n:topic 131572 The calculator window\nCalculate.\n:topic 131574 About\nThe moth.\n");
  CHelpApp app((m_root.Path() / "bin" / "reckoner").string());
  CDialog calculator(IDD_CALCULATOR);
  CDialog about(IDD_ABOUTBOX);
  // The calculator stays the main window throughout, so the second topic can only be right if the
  // active dialog is asked. The About box runs its own loop within a script step: the first Escape
  // closes it, the second the calculator.
  app.m_pMainWnd = &calculator;
  ScriptedInput script;
  // The About box's command goes on to the calculator and then to the application, which asks
  // the dialog in use, not the main window.
  script.Then([&] { calculator.SendMessage(WM_COMMAND, ID_HELP); })
      .Then([&] { about.DoModal(); })
      .Then([&] { about.SendMessage(WM_COMMAND, ID_HELP); })
      .Press(VK_ESCAPE)
      .Press(VK_ESCAPE);
  platform::WindowSystem::the().SetInputSource(&script);
  EXPECT_EQ(calculator.DoModal(), IDCANCEL);
  EXPECT_EQ(viewer.topics, (std::vector<DWORD>{HID_BASE_RESOURCE + IDD_CALCULATOR, HID_BASE_RESOURCE + IDD_ABOUTBOX}));
}

}  // namespace
}  // namespace test
