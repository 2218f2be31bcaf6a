#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/testing/ScriptedInput.h"
#include "resources/ResourceIds.h"

inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
inline void PrintTo(const POINT& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

namespace test {

using platform::Modifiers;
using platform::ScriptedInput;

// Every test starts on an empty headless terminal of 80 x 25 cells and leaves it empty.
class HeadlessDesktop : public ::testing::Test {
 protected:
  void SetUp() override { platform::WindowSystem::the().Reset(); }
  void TearDown() override { platform::WindowSystem::the().Reset(); }
};

// The program's calculator window, which the layer's tests run on (TestResources.cpp).
inline const resources::DialogTemplate& Calculator() { return *platform::FindDialogTemplate(IDD_CALCULATOR); }

struct Command {
  int id;
  WORD code;
  friend bool operator==(const Command&, const Command&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Command& command) {
  return out << "{" << command.id << ", " << command.code << "}";
}

// A dialog whose own procedure records the commands and notifications it receives. IDOK and
// IDCANCEL end it when it runs modally. One at a time.
class RecordingDialog {
 public:
  RecordingDialog() { s_current = this; }
  ~RecordingDialog() {
    if (m_dialog) DestroyWindow(m_dialog);
    s_current = nullptr;
  }
  RecordingDialog(const RecordingDialog&) = delete;
  RecordingDialog& operator=(const RecordingDialog&) = delete;

  // Modeless and shown, with the focus on its first control.
  HWND Create(const resources::DialogTemplate& dialogTemplate = Calculator()) {
    m_dialog = CreateDialogIndirectParam(dialogTemplate, 0, Procedure, 0);
    ShowWindow(m_dialog, SW_SHOW);
    return m_dialog;
  }

  // Runs the script in the dialog's modal loop; the result of the loop.
  int Run(ScriptedInput& script, const resources::DialogTemplate& dialogTemplate = Calculator()) {
    platform::WindowSystem::the().SetInputSource(&script);
    return DialogBoxIndirectParam(dialogTemplate, 0, Procedure, 0);
  }

  HWND Handle() const { return m_dialog; }
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  const std::vector<Command>& Commands() const { return m_commands; }
  std::vector<WORD> Notifications(int id) const {
    std::vector<WORD> codes;
    for (const Command& command : m_commands) {
      if (command.id == id) codes.push_back(command.code);
    }
    return codes;
  }
  void ClearCommands() { m_commands.clear(); }

 private:
  static BOOL Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
      s_current->m_dialog = dialog;
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(static_cast<DWORD>(wParam));
    s_current->m_commands.push_back({id, HIWORD(static_cast<DWORD>(wParam))});
    if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
    return TRUE;
  }

  static inline RecordingDialog* s_current = nullptr;
  HWND m_dialog = 0;
  std::vector<Command> m_commands;
};

inline std::string WindowText(HWND window) {
  char buffer[512];
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

inline std::pair<int, int> EditSelection(HWND comboBox) {
  DWORD selection = static_cast<DWORD>(SendMessage(comboBox, CB_GETEDITSEL));
  return {LOWORD(selection), HIWORD(selection)};
}

inline void AddItems(HWND control, UINT message, const std::vector<std::string>& items) {
  for (const std::string& item : items) SendMessage(control, message, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

}  // namespace test
