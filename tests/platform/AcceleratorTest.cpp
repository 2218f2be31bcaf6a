/*
 * Checks which key presses the calculator's accelerator table turns into commands, and that a
 * translated key does not also reach the expression box as text. Translate does the work for the
 * first two tests: it hooks the message filter, plays a scripted key press into a modal
 * RecordingDialog and returns the commands the dialog received. The last test skips the loop and
 * hands single messages to TranslateAccelerator.
 */
#include "platform/core/Accelerators.h"
#include "platform/core/MessageFilter.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using AcceleratorTest = HeadlessDesktop;

// Translates `key` pressed with `modifiers` through table 202 in the calculator's modal loop, the
// way the calculator's key handler does it: only key-down messages are offered to the table.
std::vector<Command> Translate(UINT key, Modifiers modifiers, std::string* typed = nullptr) {
  HACCEL table = LoadAccelerators(IDR_CALCULATOR_KEYS);
  RecordingDialog dialog;
  // A true result marks the message as handled, so the loop does not pass it on to be typed. The
  // hook refers to locals of this function, so it must be taken out before they go.
  platform::SetMessageFilterHook([&](int, MSG* message) {
    return message->message == WM_KEYDOWN && TranslateAccelerator(dialog.Handle(), table, message);
  });
  ScriptedInput script;
  // The text is read by a step of the script, after the key press and while the dialog is still
  // running.
  script.Press(key, modifiers).Then([&] {
    if (typed) *typed = WindowText(dialog.Item(IDC_EXPRESSION));
  });
  dialog.Run(script);
  platform::SetMessageFilterHook(nullptr);
  std::vector<Command> commands;
  for (const Command& command : dialog.Commands()) {
    // A typed character makes the expression box send notifications of its own. They are left out
    // so that a key without an entry gives an empty list.
    if (command.id != IDC_EXPRESSION) commands.push_back(command);
  }
  return commands;
}

TEST_F(AcceleratorTest, TheCalculatorsKeysBecomeItsCommands) {
  struct Row {
    const char* id;
    UINT key;
    Modifiers modifiers;
    std::vector<Command> commands;
  };
  const Modifiers ctrl = Modifiers::Control;
  const Row rows[] = {
      {"ctrl-1", '1', ctrl, {{ID_INSERT_LINE1, CMD_ACCELERATOR}}},
      {"ctrl-8", '8', ctrl, {{ID_INSERT_LINE8, CMD_ACCELERATOR}}},
      {"ctrl-b", 'B', ctrl, {{ID_MATCH_BRACKET, CMD_ACCELERATOR}}},
      {"ctrl-o", 'O', ctrl, {{ID_NEXT_OUTPUT, CMD_ACCELERATOR}}},
      {"ctrl-g", 'G', ctrl, {{ID_NEXT_GONIOMETRIC, CMD_ACCELERATOR}}},
      {"f1", VK_F1, Modifiers::None, {{ID_HELP, CMD_ACCELERATOR}}},
      {"ctrl-9-has-no-entry", '9', ctrl, {}},
      {"plain-b-is-typed", 'B', Modifiers::None, {}},
      {"ctrl-shift-b-is-not-ctrl-b", 'B', ctrl | Modifiers::Shift, {}},
      {"ctrl-f1-is-not-f1", VK_F1, ctrl, {}},
      {"ctrl-alt-1-is-not-ctrl-1", '1', ctrl | Modifiers::Alt, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Each row starts from a fresh window system, so nothing from the previous dialog carries
    // over.
    platform::WindowSystem::the().Reset();
    EXPECT_EQ(Translate(row.key, row.modifiers), row.commands);
  }
}

TEST_F(AcceleratorTest, ATranslatedKeyTypesNothing) {
  // Starts with a text that neither call should produce, so a script step that never ran would
  // show up as a failure.
  std::string typed = "unread";
  Translate('B', Modifiers::Control, &typed);
  EXPECT_EQ(typed, "");
  Translate('B', Modifiers::None, &typed);
  EXPECT_EQ(typed, "b");
}

TEST_F(AcceleratorTest, OnlyKeyDownMessagesAreTranslated) {
  RecordingDialog dialog;
  dialog.Create();
  HACCEL table = LoadAccelerators(IDR_CALCULATOR_KEYS);
  // F1 has an entry in the table, so the released and the pressed F1 differ in nothing but the
  // message, and that alone must decide.
  MSG up{dialog.Handle(), WM_KEYUP, VK_F1, 0, 0, {}};
  MSG character{dialog.Handle(), WM_CHAR, 'b', 0, 0, {}};
  MSG down{dialog.Handle(), WM_KEYDOWN, VK_F1, 0, 0, {}};
  EXPECT_FALSE(TranslateAccelerator(dialog.Handle(), table, &up));
  EXPECT_FALSE(TranslateAccelerator(dialog.Handle(), table, &character));
  // Even a key-down that has an entry translates to nothing without a table.
  EXPECT_FALSE(TranslateAccelerator(dialog.Handle(), nullptr, &down));
  EXPECT_TRUE(TranslateAccelerator(dialog.Handle(), table, &down));
  EXPECT_EQ(dialog.Commands().back(), (Command{ID_HELP, CMD_ACCELERATOR}));
  EXPECT_EQ(LoadAccelerators(203), nullptr);
}

}  // namespace
}  // namespace test
