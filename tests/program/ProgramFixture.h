#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReckonerApp.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/controls/ControlMessages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "platform/help/WinHelp.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/testing/ScriptedInput.h"
#include "tests/platform/TestApplication.h"
#include "tests/support/ListLines.h"
#include "tests/support/ScratchPlaces.h"
#include "window/ReckonerDlg.h"

namespace test {

using platform::Modifiers;
using platform::ScriptedInput;

// The program as it runs for a user, from theApp through the framework's start-up to its end, on
// a headless screen. The executable lies in a temporary directory, and the program's places (its
// settings, its kept results, the home) are a scratch of the test's own.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(SettingsDirectory());
    std::filesystem::create_directories(m_root.Path() / "bin");
    ResetClipboard();
  }
  void TearDown() override {
    ResetClipboard();
    SetHelpViewer(nullptr);
    platform::WindowSystem::the().Reset();
  }

  // Runs the program on `script` and returns its exit code.
  int Run(ScriptedInput& script, const platform::DeviceMetrics& metrics = {}) {
    platform::WindowSystem& windows = platform::WindowSystem::the();
    // A second run in the same test must not find windows of the first, so the reset comes before
    // anything else.
    windows.Reset(metrics);
    windows.SetInputSource(&script);
    AfxWinInit(Executable().c_str());
    // The script is worked through in here, so the locals that its steps fill are ready when Run
    // returns.
    theApp.InitInstance();
    return theApp.ExitInstance();
  }
  int Run() { return Run(script); }

  std::string Executable() const { return (m_root.Path() / "bin" / "reckoner").string(); }
  std::filesystem::path SettingsDirectory() const { return m_root.SettingsDirectory(); }
  std::filesystem::path SettingsFile() const { return SettingsDirectory() / "RECKONER.INI"; }
  void WriteSettings(const std::string& text) const { Write(SettingsFile(), text); }
  std::filesystem::path KeptResultsFile() const { return m_root.KeptResultsFile(); }
  std::string ReadSettings() const { return Read(SettingsFile()); }
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    Write(m_root.Path() / name, bytes);
    return (m_root.Path() / name).string();
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }

  // The calculator window and its controls, while it runs.
  static HWND Dialog() { return theApp.m_hWndMainDlg; }
  static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
  static std::string Text(HWND window) {
    // The length leaves out the closing NUL, while the size given to GetWindowText counts it,
    // hence the + 1. The NUL lands on the string's own terminator.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(window)), '\0');
    GetWindowText(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
  }
  static std::string Expression() { return Text(Item(IDC_EXPRESSION)); }
  static std::pair<int, int> EditSelection() {
    // The message packs the start into the low word and the end into the high word.
    DWORD selection = static_cast<DWORD>(SendMessage(Item(IDC_EXPRESSION), CB_GETEDITSEL));
    return {LOWORD(selection), HIWORD(selection)};
  }
  static std::vector<std::string> Lines() { return test::ListLines(Item(IDC_RESULTS)); }
  // The item data of a line is the offset of its result: 6 for 2+3 = 5, and 0 for a comment or an
  // error.
  static std::vector<int> ResultPositions() {
    std::vector<int> positions;
    HWND list = Item(IDC_RESULTS);
    for (int index = 0; index < SendMessage(list, LB_GETCOUNT); ++index)
      positions.push_back(static_cast<int>(SendMessage(list, LB_GETITEMDATA, index)));
    return positions;
  }
  static std::vector<int> SelectedLines() {
    HWND list = Item(IDC_RESULTS);
    // LB_GETSELITEMS fills an array of int that must be big enough, so the count is asked for
    // first.
    std::vector<int> selected(static_cast<std::size_t>(SendMessage(list, LB_GETSELCOUNT)));
    SendMessage(list, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
    return selected;
  }
  // The newest expression comes first, as in the box's list.
  static std::vector<std::string> History() {
    std::vector<std::string> items;
    HWND box = Item(IDC_EXPRESSION);
    for (int index = 0; index < SendMessage(box, CB_GETCOUNT); ++index) {
      std::string item(static_cast<std::size_t>(SendMessage(box, CB_GETLBTEXTLEN, index)), '\0');
      SendMessage(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
      items.push_back(item);
    }
    return items;
  }
  static int Selected(int comboId) { return static_cast<int>(SendMessage(Item(comboId), CB_GETCURSEL)); }


 public:
  // A step that answers the message box on top, if one is shown, with `key`, and notes it.
  ScriptedInput& Answer(UINT key = VK_RETURN) { return AnswerMessageBox(script, shown, key); }

  ScratchPlaces m_root;
  // A test's own changes to the places, undone before the scratch is.
  ScopedEnvironment m_environment;
  ScriptedInput script;
  std::vector<ShownMessage> shown;
};

}  // namespace test
