#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/executable/ApplicationNames.h"
#include "platform/framework/CWinApp.h"
#include "platform/messagebox/MessageBox.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {

// An application object for one test, named "Reckoner" and started as the program would be from
// `executable`: its help file lies beside it and its settings file is named after it. The filter,
// when set, stands in for the application's own.
class TestApplication : public CWinApp {
 public:
  explicit TestApplication(const std::string& executable = ExecutablePath(nullptr)) : CWinApp("Reckoner") {
    AfxWinInit(executable.c_str());
  }

  BOOL ProcessMessageFilter(int code, LPMSG message) override {
    return filter ? filter(code, message) : CWinApp::ProcessMessageFilter(code, message);
  }

  std::function<BOOL(int, LPMSG)> filter;
};

// The same with a handler for ID_HELP.
class HelpfulApplication : public TestApplication {
 public:
  void OnHelp() { ++helpRequests; }
  int helpRequests = 0;

  DECLARE_MESSAGE_MAP()
};

// What a message box showed: its text, its caption and its type with the icon it was given or
// took by the default rule.
struct ShownMessage {
  std::string text;
  std::string caption;
  UINT type;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownMessage& shown) {
  return out << "{" << shown.text << ", " << shown.caption << ", " << shown.type << "}";
}

// A step that notes the message box being shown in `shown` and answers it with `key`; it does
// nothing when no box is shown. Reached by the box's own loop when the box opened in a handler.
inline ScriptedInput& AnswerMessageBox(ScriptedInput& script, std::vector<ShownMessage>& shown, UINT key = VK_RETURN) {
  return script.EventsFrom([&shown, key]() -> std::vector<platform::InputEvent> {
    HWND box = GetActiveWindow();
    const platform::MessageBoxState* state = platform::FindMessageBox(box);
    if (!state) return {};
    shown.push_back({WindowText(state->text), WindowText(box), state->type});
    return {platform::KeyPress{key, platform::CharacterForKey(key, Modifiers::None)}, platform::KeyRelease{key}};
  });
}

}  // namespace test
