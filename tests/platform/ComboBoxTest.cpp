/*
 * Drives the combo boxes of a headless dialog with scripted keys, mouse events and messages, and
 * compares the text, the selection, the clipboard and the notifications sent to the parent. The
 * editing tables go through RunEdit, which sets up the expression box, plays a row's steps and
 * reads the outcome. Those steps are functions that append to a script, so a table can combine
 * them before there is a window. The other tests run or create a RecordingDialog themselves, and
 * ComboListTest adds a history of three items. Selections are pairs of byte offsets, which matters
 * for the UTF-8 rows.
 */
#include <functional>
#include <optional>

#include "platform/clipboard/Clipboard.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/memory/GlobalMemory.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using ComboBoxTest = HeadlessDesktop;

// Reaches the control object behind a handle, for state the tests read directly, such as the first
// visible character. Nothing is checked on the way: the window must exist and its behavior must be
// a ComboBoxControl.
const platform::ComboBoxControl& Combo(HWND window) {
  return *static_cast<platform::ComboBoxControl*>(platform::WindowSystem::the().Find(window)->Behavior());
}

// Both positions travel in one LPARAM, start in the low 16 bits and end in the high ones, so
// larger values would be cut. An end of -1 arrives as 0xFFFF and has to be read as a signed word
// to mean the end of the text.
void SetEditSelection(HWND comboBox, int start, int end) {
  SendMessage(comboBox, CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

// Steps, outcome and runner shared by the tables of edits. The steps run in the expression
// box of the calculator dialog after it was given `text` and the selection from start to end.
using EditSteps = std::function<void(ScriptedInput&)>;

struct EditOutcome {
  std::string text;
  std::pair<int, int> selection;
  // No value means that the clipboard holds no text, which is not the same as an empty text.
  std::optional<std::string> clipboard;
};

// Looks the box up anew through the active window, so it finds it only while the dialog is up and
// active. Steps must call it when they are played, not while the script is being built.
HWND ExpressionBox() { return GetDlgItem(GetActiveWindow(), IDC_EXPRESSION); }

EditOutcome RunEdit(const char* text, int start, int end, const EditSteps& steps, int limit = 0) {
  // A fresh window system for each run lets a table call this once per row within a single test.
  platform::WindowSystem::the().Reset();
  RecordingDialog dialog;
  EditOutcome outcome;
  ScriptedInput script;
  // This preparation is played inside the running dialog, after the box got the focus and with it
  // a selection of the whole text. The text comes before the selection, because positions are
  // limited to the text present. Setting the text also forgets earlier edits, so an undo among the
  // steps can take back just the row's own. A limit of 0 leaves the field's limit alone.
  script.Then([&] {
    if (limit > 0) SendMessage(ExpressionBox(), CB_LIMITTEXT, static_cast<WPARAM>(limit));
    SetWindowText(ExpressionBox(), text);
    SetEditSelection(ExpressionBox(), start, end);
  });
  // Only appends the row's events between preparation and reading; they are played by dialog.Run.
  steps(script);
  // Read as the script's last step, while the dialog is still the active window that ExpressionBox
  // needs.
  script.Then([&] {
    outcome.text = WindowText(ExpressionBox());
    outcome.selection = EditSelection(ExpressionBox());
  });
  dialog.Run(script);
  outcome.clipboard = ClipboardText();
  return outcome;
}

EditSteps Keys(UINT key, Modifiers modifiers = Modifiers::None) {
  return [=](ScriptedInput& script) { script.Press(key, modifiers); };
}
// Keeps the pointer, not a copy of the characters, so the text must live until the steps are
// applied to a script. String literals do.
EditSteps Typed(const char* text) {
  return [=](ScriptedInput& script) { script.Type(text); };
}
EditSteps Message(UINT message) {
  // The inner function puts off the lookup of the box until the message is played; while the
  // script is being built there is no dialog to find it in.
  return [=](ScriptedInput& script) { script.Then([=] { SendMessage(ExpressionBox(), message); }); };
}
// Applies the parts in order to the same script. An empty list is allowed and plays nothing, so a
// row can check the selection it was set up with.
EditSteps Steps(std::vector<EditSteps> parts) {
  return [=](ScriptedInput& script) {
    for (const EditSteps& part : parts) part(script);
  };
}

// A row of the tables that check only the text and the selection after the steps.
struct EditRow {
  const char* id;
  const char* text;
  // Byte offsets of the selection made before the steps; equal values are a bare caret.
  int start;
  int end;
  EditSteps steps;
  const char* expectedText;
  std::pair<int, int> expectedSelection;
};

// The array's length is deduced, so rows can be added freely. Resetting the clipboard before each
// row keeps a cut or copy in one from feeding a paste in the next, and the last reset leaves
// nothing to the following test.
template <std::size_t N>
void CheckEdits(const EditRow (&rows)[N]) {
  for (const EditRow& row : rows) {
    SCOPED_TRACE(row.id);
    ResetClipboard();
    EditOutcome outcome = RunEdit(row.text, row.start, row.end, row.steps);
    EXPECT_EQ(outcome.text, row.expectedText);
    EXPECT_EQ(outcome.selection, row.expectedSelection);
  }
  ResetClipboard();
}

// Editing in the edit field of the editable drop-down combo box
TEST_F(ComboBoxTest, EditingKeysChangeTextAndSelection) {
  // With 1 to 3 of "abcd" selected, Backspace and Delete both remove "bc" and leave the caret at
  // 1. An arrow key without Shift removes no text: it drops the selection and puts the caret at
  // the end it points to, 1 for Left and 3 for Right.
  const EditRow rows[] = {
      {"type-into-empty", "", 0, 0, Typed("2*SIN(30)"), "2*SIN(30)", {9, 9}},
      {"type-replaces-selection", "abc", 0, 3, Typed("x"), "x", {1, 1}},
      {"type-at-caret", "ac", 1, 1, Typed("b"), "abc", {2, 2}},
      {"backspace", "abc", 3, 3, Keys(VK_BACK), "ab", {2, 2}},
      {"backspace-at-start", "abc", 0, 0, Keys(VK_BACK), "abc", {0, 0}},
      {"backspace-selection", "abcd", 1, 3, Keys(VK_BACK), "ad", {1, 1}},
      {"delete", "abc", 0, 0, Keys(VK_DELETE), "bc", {0, 0}},
      {"delete-at-end", "abc", 3, 3, Keys(VK_DELETE), "abc", {3, 3}},
      {"delete-selection", "abcd", 1, 3, Keys(VK_DELETE), "ad", {1, 1}},
      {"home", "abc", 2, 2, Keys(VK_HOME), "abc", {0, 0}},
      {"end", "abc", 0, 0, Keys(VK_END), "abc", {3, 3}},
      {"left", "abc", 2, 2, Keys(VK_LEFT), "abc", {1, 1}},
      {"left-at-start", "abc", 0, 0, Keys(VK_LEFT), "abc", {0, 0}},
      {"right-at-end", "abc", 3, 3, Keys(VK_RIGHT), "abc", {3, 3}},
      {"left-leaves-selection-at-start", "abcd", 1, 3, Keys(VK_LEFT), "abcd", {1, 1}},
      {"right-leaves-selection-at-end", "abcd", 1, 3, Keys(VK_RIGHT), "abcd", {3, 3}},
      {"shift-left-extends", "abcd", 3, 3,
       [](ScriptedInput& s) { s.Press(VK_LEFT, Modifiers::Shift).Press(VK_LEFT, Modifiers::Shift); }, "abcd", {1, 3}},
      {"shift-right-shrinks-back", "abcd", 2, 2,
       [](ScriptedInput& s) {
         // The anchor stays at 2 while the caret goes to 1, back to 2 and on to 3. The selection
         // is thus (1, 2), then empty, then (2, 3).
         s.Press(VK_LEFT, Modifiers::Shift).Press(VK_RIGHT, Modifiers::Shift).Press(VK_RIGHT, Modifiers::Shift);
       },
       "abcd", {2, 3}},
      {"shift-home", "abcd", 2, 2, Keys(VK_HOME, Modifiers::Shift), "abcd", {0, 2}},
      {"shift-end", "abcd", 1, 1, Keys(VK_END, Modifiers::Shift), "abcd", {1, 4}},
      {"ctrl-letter-types-nothing", "ab", 2, 2, Keys('X', Modifiers::Control), "ab", {2, 2}},
  };
  CheckEdits(rows);
}

TEST_F(ComboBoxTest, TextWithoutAKeyOfItsOwnIsTypedToo) {
  RecordingDialog dialog;
  std::string text;
  ScriptedInput script;
  // These characters come as events of their own, without a key press. The byte E9 is taken
  // although it is no complete UTF-8 sequence, while the control character 01 is dropped.
  script.Event(platform::CharacterInput{'\xE9'}).Event(platform::CharacterInput{'\x01'}).Then([&] {
    text = WindowText(dialog.Item(IDC_EXPRESSION));
  });
  dialog.Run(script);
  EXPECT_EQ(text, "\xE9");
}

TEST_F(ComboBoxTest, TypingTellsTheParentOfEachChange) {
  RecordingDialog dialog;
  ScriptedInput script;
  script.Type("ab").Press(VK_BACK).Press(VK_LEFT);
  dialog.Run(script);
  // The first entry comes from the focus, then two from the letters and one from Backspace. Left
  // moves the caret without changing the text and so adds none.
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION),
            (std::vector<WORD>{CBN_SETFOCUS, CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
}

TEST_F(ComboBoxTest, ClearDeletesTheSelectionOnly) {
  RecordingDialog dialog;
  HWND box = dialog.Item(IDC_EXPRESSION);
  dialog.Create();
  box = dialog.Item(IDC_EXPRESSION);
  SetWindowText(box, "abcd");
  // With a bare caret there is nothing to clear; unlike the Delete key, the message does not take
  // the character after the caret.
  SendMessage(box, WM_CLEAR);
  EXPECT_EQ(WindowText(box), "abcd");
  SetEditSelection(box, 1, 3);
  SendMessage(box, WM_CLEAR);
  EXPECT_EQ(WindowText(box), "ad");
  EXPECT_EQ(EditSelection(box), std::make_pair(1, 1));
}

TEST_F(ComboBoxTest, TheWholeTextIsSelectedWhenTheBoxGetsTheFocus) {
  RecordingDialog dialog;
  std::pair<int, int> byTab;
  std::pair<int, int> bySetFocus;
  ScriptedInput script;
  // Left drops to a bare caret before Tab leaves the box, so the (0, 6) found on return comes from
  // getting the focus and is no leftover. The second half puts the caret at 2 while the focus is
  // elsewhere, for the same reason.
  script.Type("12+345")
      .Press(VK_LEFT)
      .Press(VK_TAB)
      .Press(VK_TAB, Modifiers::Shift)
      .Then([&] {
        byTab = EditSelection(dialog.Item(IDC_EXPRESSION));
        SetFocus(dialog.Item(IDC_RESULTS));
        SetEditSelection(dialog.Item(IDC_EXPRESSION), 2, 2);
        SetFocus(dialog.Item(IDC_EXPRESSION));
        bySetFocus = EditSelection(dialog.Item(IDC_EXPRESSION));
      });
  dialog.Run(script);
  EXPECT_EQ(byTab, std::make_pair(0, 6));
  EXPECT_EQ(bySetFocus, std::make_pair(0, 6));
}

// For the six bytes of "abcdef", an end of -1 becomes 6, and 40 to 50 shrinks to a caret at 6.
// Ends given in reverse, 4 and 1, are put in order as (1, 4). CB_GETEDITSEL reports the same pair
// through its two DWORD pointers.
TEST_F(ComboBoxTest, SetEditSelectionLimitsToTheTextAndTakesMinusOneAsItsEnd) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(IDC_EXPRESSION);
  SetWindowText(box, "abcdef");
  SetEditSelection(box, 2, -1);
  EXPECT_EQ(EditSelection(box), std::make_pair(2, 6));
  SetEditSelection(box, 40, 50);
  EXPECT_EQ(EditSelection(box), std::make_pair(6, 6));
  SetEditSelection(box, 4, 1);
  EXPECT_EQ(EditSelection(box), std::make_pair(1, 4));
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(box, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 4u);
}

// Cut, copy and paste through the clipboard
TEST_F(ComboBoxTest, CutCopyAndPasteGoThroughTheClipboard) {
  struct Row {
    const char* id;
    const char* text;
    int start;
    int end;
    const char* clipboard;  // nullptr: the clipboard holds no text
    EditSteps steps;
    const char* expectedText;
    std::pair<int, int> expectedSelection;
    std::optional<std::string> expectedClipboard;
    // Rows that leave this out run without setting a limit.
    int limit = 0;
  };
  const Modifiers ctrl = Modifiers::Control;
  const Modifiers shift = Modifiers::Shift;
  // The limit counts bytes. With "12" present and a limit of 5, three of the five pasted digits
  // fit. With "ab" and a limit of 4, the two-byte character fits and the three-byte one after it
  // is left out whole, not split. A paste whose first line is empty keeps the selection instead of
  // replacing it with nothing.
  const Row rows[] = {
      {"copy-ctrl-c", "12+345", 3, 6, "old", Keys('C', ctrl), "12+345", {3, 6}, "345"},
      {"copy-ctrl-insert", "12+345", 3, 6, "old", Keys(VK_INSERT, ctrl), "12+345", {3, 6}, "345"},
      {"copy-message", "12+345", 0, 2, "old", Message(WM_COPY), "12+345", {0, 2}, "12"},
      {"copy-nothing-selected", "12+345", 2, 2, "old", Keys('C', ctrl), "12+345", {2, 2}, "old"},
      {"cut-ctrl-x", "12+345", 0, 3, "old", Keys('X', ctrl), "345", {0, 0}, "12+"},
      {"cut-shift-delete", "12+345", 2, 6, "old", Keys(VK_DELETE, shift), "12", {2, 2}, "+345"},
      {"cut-message", "12+345", 2, 3, nullptr, Message(WM_CUT), "12345", {2, 2}, "+"},
      {"cut-nothing-selected", "12", 1, 1, "old", Keys('X', ctrl), "12", {1, 1}, "old"},
      {"ctrl-shift-delete-deletes-without-cutting", "12+345", 0, 3, "old", Keys(VK_DELETE, ctrl | shift), "345",
       {0, 0}, "old"},
      {"paste-ctrl-v", "1+", 2, 2, "2.5", Keys('V', ctrl), "1+2.5", {5, 5}, "2.5"},
      {"paste-shift-insert", "1+", 0, 0, "2.5", Keys(VK_INSERT, shift), "2.51+", {3, 3}, "2.5"},
      {"paste-message", "1+", 1, 1, "2", Message(WM_PASTE), "12+", {2, 2}, "2"},
      {"paste-replaces-the-selection", "1+99", 2, 4, "7", Keys('V', ctrl), "1+7", {3, 3}, "7"},
      {"paste-stops-at-cr", "", 0, 0, "4*5\r\n6", Keys('V', ctrl), "4*5", {3, 3}, "4*5\r\n6"},
      {"paste-stops-at-lf", "", 0, 0, "4\n5", Keys('V', ctrl), "4", {1, 1}, "4\n5"},
      {"paste-an-empty-first-line", "xy", 0, 1, "\r\nabc", Keys('V', ctrl), "xy", {0, 1}, "\r\nabc"},
      {"paste-from-an-empty-clipboard", "xy", 0, 1, nullptr, Keys('V', ctrl), "xy", {0, 1}, std::nullopt},
      {"ctrl-alt-v-types-no-paste", "x", 1, 1, "y", Keys('V', ctrl | Modifiers::Alt), "x", {1, 1}, "y"},
      {"paste-up-to-the-limit", "12", 2, 2, "34567", Keys('V', ctrl), "12345", {5, 5}, "34567", 5},
      {"paste-at-the-limit-keeps-whole-characters", "ab", 2, 2, "\xC3\xA9\xE2\x82\xAC", Keys('V', ctrl),
       "ab\xC3\xA9", {4, 4}, "\xC3\xA9\xE2\x82\xAC", 4},
      {"paste-into-a-full-field", "ab", 2, 2, "c", Keys('V', ctrl), "ab", {2, 2}, "c", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ResetClipboard();
    // Without a text the clipboard stays as the reset left it. The row then expects no value
    // afterwards, unless its own steps put a text there, as cut-message does.
    if (row.clipboard) {
      ASSERT_TRUE(ReceiveDesktopClipboardText(row.clipboard));
    }
    EditOutcome outcome = RunEdit(row.text, row.start, row.end, row.steps, row.limit);
    EXPECT_EQ(outcome.text, row.expectedText);
    EXPECT_EQ(outcome.selection, row.expectedSelection);
    EXPECT_EQ(outcome.clipboard, row.expectedClipboard);
  }
  ResetClipboard();
}

TEST_F(ComboBoxTest, AFailingClipboardLeavesTheTextAndNoMemoryBehind) {
  struct Row {
    const char* id;
    ClipboardCall failing;
    UINT message;
    std::optional<std::string> clipboardAfter;
  };
  const Row rows[] = {
      {"cut-cannot-open", ClipboardCall::Open, WM_CUT, "old"},
      {"cut-cannot-empty", ClipboardCall::Empty, WM_CUT, "old"},
      // The clipboard was emptied before it refused the text.
      {"cut-refused", ClipboardCall::SetData, WM_CUT, std::nullopt},
      {"copy-refused", ClipboardCall::SetData, WM_COPY, std::nullopt},
      {"paste-cannot-open", ClipboardCall::Open, WM_PASTE, "old"},
      {"paste-cannot-read", ClipboardCall::GetData, WM_PASTE, "old"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ResetClipboard();
    // Counted before the desktop's text comes in, so the block holding "old" is not part of it. If
    // the text is still there afterwards one more block is expected; if the refused cut or copy
    // emptied the clipboard, none.
    std::size_t blocksBefore = LiveGlobalBlockCount();
    ASSERT_TRUE(ReceiveDesktopClipboardText("old"));
    SetClipboardCallFails(row.failing, true);
    EditOutcome outcome = RunEdit("12+345", 1, 3, Message(row.message));
    // Switched off before the checks, so that the OpenClipboard below can fail only because the
    // control left the clipboard open.
    SetClipboardCallFails(row.failing, false);
    // A cut may delete only what has reached the clipboard, so on each failure both the text and
    // the selection must stand as they were.
    EXPECT_EQ(outcome.text, "12+345");
    EXPECT_EQ(outcome.selection, std::make_pair(1, 3));
    EXPECT_EQ(outcome.clipboard, row.clipboardAfter);
    EXPECT_EQ(LiveGlobalBlockCount(), blocksBefore + (outcome.clipboard ? 1 : 0)) << "only the clipboard's block lives";
    EXPECT_TRUE(OpenClipboard(0)) << "the clipboard was closed";
    CloseClipboard();
  }
  ResetClipboard();
}

TEST_F(ComboBoxTest, PasteTakesTheDesktopsCurrentText) {
  ResetClipboard();
  ASSERT_TRUE(ReceiveDesktopClipboardText("stale"));
  // The pasted text ends before the "\r\n", as paste takes the first line. By the second run the
  // clipboard holds this text in place of "stale", which is why an empty answer from the provider
  // still pastes "3,5".
  std::optional<std::string> desktop = "3,5\r\n";
  SetClipboardProvider([&] { return desktop; });
  EXPECT_EQ(RunEdit("1+", 2, 2, Keys('V', Modifiers::Control)).text, "1+3,5");
  desktop.reset();
  EXPECT_EQ(RunEdit("1+", 2, 2, Keys('V', Modifiers::Control)).text, "1+3,5") << "what the clipboard last held";
  ResetClipboard();
}

// Undo takes back the last edit, and undoing again redoes it
TEST_F(ComboBoxTest, UndoTakesBackTheLastEdit) {
  const EditSteps undo = Keys('Z', Modifiers::Control);
  // Undo restores the selection along with the text. After "12", Left and "x" the field holds
  // "1x2"; undo takes back the "x" alone and leaves the caret at 1, because the caret move began a
  // new edit. Backspace on "abc" followed by "de" gives "abde", and undo returns to "ab", so
  // deleting and typing are separate edits as well.
  const EditRow rows[] = {
      {"a-run-of-typing-is-one-edit", "", 0, 0, Steps({Typed("12+3"), undo}), "", {0, 0}},
      {"a-caret-move-ends-the-run", "", 0, 0, Steps({Typed("12"), Keys(VK_LEFT), Typed("x"), undo}), "12", {1, 1}},
      {"typing-over-a-selection", "abcd", 1, 3, Steps({Typed("xy"), undo}), "abcd", {1, 3}},
      {"undo-of-undo-redoes", "", 0, 0, Steps({Typed("ab"), undo, undo}), "ab", {2, 2}},
      {"each-backspace-is-an-edit", "abc", 3, 3, Steps({Keys(VK_BACK), Keys(VK_BACK), undo}), "ab", {2, 2}},
      {"delete", "abc", 0, 0, Steps({Keys(VK_DELETE), undo}), "abc", {0, 0}},
      {"typing-after-a-delete", "abc", 3, 3, Steps({Keys(VK_BACK), Typed("de"), undo}), "ab", {2, 2}},
      {"alt-backspace", "", 0, 0, Steps({Typed("7"), Keys(VK_BACK, Modifiers::Alt)}), "", {0, 0}},
      {"undo-message", "", 0, 0, Steps({Typed("7"), Message(WM_UNDO)}), "", {0, 0}},
      {"clear", "12+345", 3, 6, Steps({Message(WM_CLEAR), undo}), "12+345", {3, 6}},
      {"cut", "12+345", 0, 3, Steps({Keys('X', Modifiers::Control), undo}), "12+345", {0, 3}},
      {"paste", "12", 0, 2, Steps({Keys('C', Modifiers::Control), Keys(VK_END), Keys('V', Modifiers::Control), undo}),
       "12", {2, 2}},
      {"set-text-forgets-the-edit", "", 0, 0,
       Steps({Typed("ab"), [](ScriptedInput& s) { s.Then([] { SetWindowText(ExpressionBox(), "q"); }); }, undo}), "q",
       {0, 0}},
      {"nothing-to-undo", "abc", 1, 2, undo, "abc", {1, 2}},
  };
  CheckEdits(rows);
}

TEST_F(ComboBoxTest, CanUndoSaysWhetherUndoHasAnEditToTakeBack) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(IDC_EXPRESSION);
  SetWindowText(box, "12+345");
  // Setting the text does not count as an edit, so there is nothing to undo yet and the message
  // reports failure.
  EXPECT_EQ(SendMessage(box, CB_CANUNDO), FALSE);
  EXPECT_EQ(SendMessage(box, WM_UNDO), FALSE);
  SetEditSelection(box, 0, 3);
  SendMessage(box, WM_CLEAR);
  EXPECT_EQ(SendMessage(box, CB_CANUNDO), TRUE);
  // Forgets the notification of the clear, so the single CBN_EDITCHANGE checked below is the
  // undo's own.
  dialog.ClearCommands();
  EXPECT_EQ(SendMessage(box, WM_UNDO), TRUE);
  EXPECT_EQ(WindowText(box), "12+345");
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION), std::vector<WORD>{CBN_EDITCHANGE});
  EXPECT_EQ(SendMessage(box, CB_CANUNDO), TRUE) << "the undo itself can be undone";
  EXPECT_EQ(SendMessage(dialog.Item(IDC_OUTPUT), CB_CANUNDO), FALSE) << "a drop-down list has no edit field";
}

// UTF-8 text is edited by whole characters
TEST_F(ComboBoxTest, EditingKeepsToWholeCharacters) {
  // a, e acute (2 bytes), the euro sign (3), a G clef (4), b: boundaries 0, 1, 3, 6, 10 and 11.
  const char* mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E" "b";
  const Modifiers shift = Modifiers::Shift;
  // Three times Left from 11 passes 10 and 6 and stops at 3. Positions 2 and 8 lie inside
  // characters and move back to 1 and 6. Bytes that form no valid sequence count one by one:
  // Delete before E2 82 "1" takes E2 alone. The literals are split before "b" and "1" because a
  // hex escape would otherwise take in the hex digits that follow it.
  const EditRow rows[] = {
      {"left-over-each", mixed, 11, 11, Steps({Keys(VK_LEFT), Keys(VK_LEFT), Keys(VK_LEFT)}), mixed, {3, 3}},
      {"right-over-each", mixed, 0, 0, Steps({Keys(VK_RIGHT), Keys(VK_RIGHT), Keys(VK_RIGHT)}), mixed, {6, 6}},
      {"shift-left-selects-a-character", mixed, 10, 10, Keys(VK_LEFT, shift), mixed, {6, 10}},
      {"backspace-removes-a-character", mixed, 6, 6, Keys(VK_BACK), "a\xC3\xA9\xF0\x9D\x84\x9E" "b", {3, 3}},
      {"delete-removes-a-character", mixed, 1, 1, Keys(VK_DELETE), "a\xE2\x82\xAC\xF0\x9D\x84\x9E" "b", {1, 1}},
      {"a-position-inside-a-character-is-its-start", mixed, 2, 8, Steps({}), mixed, {1, 6}},
      {"a-lone-lead-byte-is-a-character", "a\xC3" "b", 3, 3, Steps({Keys(VK_BACK), Keys(VK_LEFT)}), "a\xC3", {1, 1}},
      {"a-cut-short-sequence-is-bytes", "\xE2\x82" "1", 0, 0, Keys(VK_DELETE), "\x82" "1", {0, 0}},
      {"an-overlong-form-is-bytes", "\xC0\xAF", 2, 2, Keys(VK_LEFT), "\xC0\xAF", {1, 1}},
      {"a-surrogate-is-bytes", "\xED\xA0\x80", 0, 0, Keys(VK_RIGHT), "\xED\xA0\x80", {1, 1}},
      {"typed-bytes-make-a-character", "", 0, 0,
       [](ScriptedInput& s) { s.Event(platform::CharacterInput{'\xC3'}).Event(platform::CharacterInput{'\xA9'}); },
       "\xC3\xA9", {2, 2}},
  };
  CheckEdits(rows);
}

// Selecting with the mouse
enum class MouseAction { Down, Move, Up, DoubleDown };

// A mouse event at a cell of the expression box's edit field, counted from its left edge; the
// point lies outside the box for cells beyond it.
EditSteps Mouse(MouseAction action, int cell, Modifiers modifiers = Modifiers::None) {
  return [=](ScriptedInput& script) {
    // Shift is held by key events around the mouse event, and released again so that it does not
    // reach the steps that follow.
    if (HasModifier(modifiers, Modifiers::Shift)) script.KeyDown(VK_SHIFT);
    // The point is worked out when the event is played, since turning a cell into screen
    // coordinates needs the box in its place. Cell -1 gives a point just left of the box.
    script.EventsFrom([=]() -> std::vector<platform::InputEvent> {
      POINT point{cell, 0};
      ClientToScreen(ExpressionBox(), &point);
      switch (action) {
        case MouseAction::Down:
          return {platform::MousePress{platform::MouseButton::Left, point}};
        case MouseAction::DoubleDown:
          return {platform::MousePress{platform::MouseButton::Left, point, platform::ClickCount::Double}};
        case MouseAction::Move:
          return {platform::MouseMove{point}};
        case MouseAction::Up:
          return {platform::MouseRelease{platform::MouseButton::Left, point}};
      }
      // Each MouseAction returns in the switch; this line gives the lambda a result for a value
      // outside the enumeration.
      return {};
    });
    if (HasModifier(modifiers, Modifiers::Shift)) script.KeyUp(VK_SHIFT);
  };
}

EditSteps DoubleClickAt(int cell) {
  // The first press and release come as an ordinary click, and the second press carries the double
  // count. The closing release is needed as well, because the table checks that the mouse is no
  // longer captured.
  return Steps({Mouse(MouseAction::Down, cell), Mouse(MouseAction::Up, cell), Mouse(MouseAction::DoubleDown, cell),
                Mouse(MouseAction::Up, cell)});
}

TEST_F(ComboBoxTest, TheMouseSelectsByDraggingAndWordsByDoubleClick) {
  using enum MouseAction;
  // The rows keep pointers into this string, so it has to outlive them. Its 70 characters are more
  // than the field can show, which the scrolling rows rely on.
  const std::string longText(70, '7');
  struct Row {
    const char* id;
    const char* text;
    EditSteps steps;
    std::pair<int, int> expectedSelection;
  };
  // Dragging left from a scroll position of 9, the two moves at cell -1 step to 8 and then 7, so
  // the selection runs from the anchor 1 to 7. A double click on "1.5E10" takes the point and the
  // exponent with it, from 6 to 12. Cells and bytes differ in the UTF-8 row: cell 3 is the "1" at
  // byte 4, and the word covers bytes 2 to 5.
  const Row rows[] = {
      {"press-sets-the-caret", "12+345", Steps({Mouse(Down, 4), Mouse(Up, 4)}), {4, 4}},
      {"drag-right", "12+345", Steps({Mouse(Down, 1), Mouse(Move, 3), Mouse(Move, 5), Mouse(Up, 5)}), {1, 5}},
      {"drag-back-past-the-start", "12+345", Steps({Mouse(Down, 3), Mouse(Move, 5), Mouse(Move, 0), Mouse(Up, 0)}),
       {0, 3}},
      {"moving-after-the-release-selects-nothing", "12+345", Steps({Mouse(Down, 1), Mouse(Up, 1), Mouse(Move, 5)}),
       {1, 1}},
      {"shift-press-extends", "12+345", Steps({Mouse(Down, 1), Mouse(Up, 1), Mouse(Down, 4, Modifiers::Shift),
                                              Mouse(Up, 4)}), {1, 4}},
      {"drag-beyond-the-text", "12", Steps({Mouse(Down, 1), Mouse(Move, 40), Mouse(Up, 40)}), {1, 2}},
      {"drag-out-on-the-right-scrolls", longText.c_str(), Steps({Mouse(Down, 1), Mouse(Move, 70), Mouse(Up, 70)}),
       {1, 70}},
      // The text stands scrolled by nine; left of the field it scrolls back one character a move.
      {"drag-out-on-the-left-scrolls-back", longText.c_str(),
       Steps({Mouse(Down, 1), Mouse(Move, 70), Mouse(Move, -1), Mouse(Move, -1), Mouse(Up, -1)}), {1, 7}},
      {"double-click-a-name", "2*SIN(30)", DoubleClickAt(3), {2, 5}},
      {"double-click-a-number", "2*SIN(1.5E10)", DoubleClickAt(8), {6, 12}},
      {"double-click-an-operator", "2*SIN(30)", DoubleClickAt(1), {1, 2}},
      {"double-click-spaces", "1   + 2", DoubleClickAt(2), {1, 4}},
      {"double-click-beyond-the-text", "12+345", DoubleClickAt(30), {3, 6}},
      {"double-click-a-word-of-utf8", "x+\xC3\xA9" "1", DoubleClickAt(3), {2, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Starts at a value other than the expected 0, so the check fails if the step that reads the
    // capture is not played.
    HWND captured = 1;
    EditOutcome outcome = RunEdit(row.text, 0, 0, Steps({row.steps, [&](ScriptedInput& s) {
                                                           s.Then([&] { captured = GetCapture(); });
                                                         }}));
    EXPECT_EQ(outcome.text, row.text);
    EXPECT_EQ(outcome.selection, row.expectedSelection);
    EXPECT_EQ(captured, HWND{0}) << "the release gave the mouse back";
  }
}

// Automatic horizontal scrolling, and the width limit without it
TEST_F(ComboBoxTest, TheEditFieldScrollsToKeepTheCaretInside) {
  RecordingDialog dialog;
  std::size_t afterTyping = 0;
  std::size_t afterHome = 0;
  std::size_t afterEnd = 0;
  ScriptedInput script;
  script.Type(std::string(70, '7'))
      .Then([&] { afterTyping = Combo(dialog.Item(IDC_EXPRESSION)).Edit().FirstVisible(); })
      .Press(VK_HOME)
      .Then([&] { afterHome = Combo(dialog.Item(IDC_EXPRESSION)).Edit().FirstVisible(); })
      .Press(VK_END)
      .Then([&] { afterEnd = Combo(dialog.Item(IDC_EXPRESSION)).Edit().FirstVisible(); });
  dialog.Run(script);
  // The field is 62 cells wide: 61 characters and the caret's cell fit.
  EXPECT_EQ(afterTyping, 9u);
  // Home scrolls back to the start, and End returns to the same place as typing did: with 61 of
  // the 70 characters in view, the first visible one is 70 - 61 = 9.
  EXPECT_EQ(afterHome, 0u);
  EXPECT_EQ(afterEnd, 9u);
}

// The style leaves out CBS_AUTOHSCROLL, which is what makes the field refuse text. At four
// horizontal dialog units to a character, the width of 40 gives ten cells.
const resources::ControlTemplate kNarrowControls[] = {
    {resources::ControlClass::ComboBox, 10, "", 4, 4, 40, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN},
};
const resources::DialogTemplate kNarrow{WS_POPUP, 0, 0, 60, 50, "", 8, "", kNarrowControls};

TEST_F(ComboBoxTest, WithoutAutomaticScrollingTheFieldRefusesWhatDoesNotFit) {
  RecordingDialog dialog;
  std::string text;
  ScriptedInput script;
  script.Type("abcdefghijkl").Then([&] { text = WindowText(dialog.Item(10)); });
  dialog.Run(script, kNarrow);
  // Ten cells, one of them the button, one the caret's.
  EXPECT_EQ(text, "abcdefgh");
}

TEST_F(ComboBoxTest, LimitTextHoldsTypingBackButNotSetWindowText) {
  RecordingDialog dialog;
  std::string typed;
  std::string set;
  ScriptedInput script;
  // The limit binds what the user enters: of seven digits the first five are taken and "67" is
  // dropped. The program's own SetWindowText then puts in nine characters, and they stay.
  script.Then([&] { SendMessage(dialog.Item(IDC_EXPRESSION), CB_LIMITTEXT, 5); })
      .Type("1234567")
      .Then([&] {
        typed = WindowText(dialog.Item(IDC_EXPRESSION));
        SetWindowText(dialog.Item(IDC_EXPRESSION), "123456789");
        set = WindowText(dialog.Item(IDC_EXPRESSION));
      });
  dialog.Run(script);
  EXPECT_EQ(typed, "12345");
  EXPECT_EQ(set, "123456789");
}

// The list: opening and closing, stepping through the items
class ComboListTest : public HeadlessDesktop {
 protected:
  // The calculator's expression box with a history of three items, newest first.
  void SetUp() override {
    HeadlessDesktop::SetUp();
    script.Then([this] {
      // Each insertion at 0 pushes the earlier items down: "3", then "2", "3", then "1", "2", "3".
      // Index 0 is therefore "1", the item the first step down reaches.
      for (const char* item : {"3", "2", "1"}) SendMessage(Box(), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(item));
      // Drops what was recorded up to here, such as the first CBN_SETFOCUS, so the lists the tests
      // compare begin with their own steps.
      dialog.ClearCommands();
    });
  }
  HWND Box() const { return dialog.Item(IDC_EXPRESSION); }
  // Makes a step that notes the edit text, the selected index and the list's state when it is
  // played. "|-1|open" reads as an empty field, no item selected and the list open. The vector is
  // held by reference and must outlive the run.
  std::function<void()> Record(std::vector<std::string>& states) {
    return [this, &states] {
      states.push_back(WindowText(Box()) + "|" + std::to_string(SendMessage(Box(), CB_GETCURSEL)) + "|" +
                       (SendMessage(Box(), CB_GETDROPPEDSTATE) ? "open" : "closed"));
    };
  }

  RecordingDialog dialog;
  ScriptedInput script;
};

TEST_F(ComboListTest, F4AndAltDownOpenAndCloseTheList) {
  std::vector<std::string> states;
  script.Press(VK_F4).Then(Record(states)).Press(VK_F4).Then(Record(states));
  script.Press(VK_DOWN, Modifiers::Alt).Then(Record(states)).Press(VK_UP, Modifiers::Alt).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|open", "|-1|closed", "|-1|open", "|-1|closed"}));
  // Closing by key ends with CBN_SELENDOK even though no item was chosen and the index is still
  // -1.
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP,
                                                                   CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboListTest, UpAndDownStepThroughTheItemsAndCopyThemIntoTheEditField) {
  struct Row {
    const char* id;
    bool open;
    std::vector<UINT> keys;
    std::vector<std::string> states;
  };
  // With no item selected, Up leads to the first item just as Down does. At either end a further
  // step stays where it is and repeats the last state.
  const Row rows[] = {
      {"down-from-none", false, {VK_DOWN, VK_DOWN}, {"1|0|closed", "2|1|closed"}},
      {"up-from-none", false, {VK_UP}, {"1|0|closed"}},
      {"stops-at-the-end", false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, {"1|0|closed", "2|1|closed", "3|2|closed", "3|2|closed"}},
      {"back-up", false, {VK_DOWN, VK_DOWN, VK_UP, VK_UP}, {"1|0|closed", "2|1|closed", "1|0|closed", "1|0|closed"}},
      {"while-open", true, {VK_DOWN, VK_DOWN}, {"1|0|open", "2|1|open"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    TearDown();
    SetUp();
    std::vector<std::string> states;
    std::pair<int, int> selection;
    // The opening key has no recording step, so states holds one entry for each key of the row.
    if (row.open) script.Press(VK_F4);
    for (UINT key : row.keys) script.Press(key).Then(Record(states));
    script.Then([&] { selection = EditSelection(Box()); });
    dialog.Run(script);
    EXPECT_EQ(states, row.states);
    // The copied item is selected whole.
    EXPECT_EQ(selection, std::make_pair(0, 1));
  }
}

TEST_F(ComboListTest, SteppingTellsTheParentOnlyWhenTheSelectionChanges) {
  // Down selects the first item, Up has nowhere to go, and Down selects the second: three keys but
  // two changes. The edit text changes along with the selection, yet no CBN_EDITCHANGE is sent for
  // it.
  script.Press(VK_DOWN).Press(VK_UP).Press(VK_DOWN);
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboListTest, LeavingTheBoxEndsTheSelectionWithCancelThenKillsTheFocus) {
  std::vector<std::string> states;
  // Tabbing away sends CBN_SELENDCANCEL before CBN_KILLFOCUS even with the list closed. After the
  // return and F4, the click outside adds CBN_SELENDCANCEL and CBN_CLOSEUP but no CBN_KILLFOCUS.
  script.Press(VK_TAB).Press(VK_TAB, Modifiers::Shift).Press(VK_F4).Click(IDC_RESULTS).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION),
            (std::vector<WORD>{CBN_SELENDCANCEL, CBN_KILLFOCUS, CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // The click that closed the list went no further: the box keeps the focus.
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|closed"}));
}

TEST_F(ComboListTest, LosingTheFocusWithTheListOpenClosesIt) {
  std::vector<std::string> states;
  // Here the focus really moves, unlike after a click outside the list. The list must be closed
  // first, so CBN_CLOSEUP comes before CBN_KILLFOCUS.
  script.Press(VK_F4).Then([this] { SetFocus(dialog.Item(IDC_RESULTS)); }).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION),
            (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|closed"}));
}

TEST_F(ComboListTest, ClickingAnItemOfTheOpenListChoosesItAndClosesTheList) {
  std::vector<std::string> states;
  // Items count from 0, so 2 is the third one, "3". The change of selection is reported before the
  // list closes.
  script.Press(VK_F4).ClickItem(IDC_EXPRESSION, 2).Then(Record(states));
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"3|2|closed"}));
  EXPECT_EQ(dialog.Notifications(IDC_EXPRESSION),
            (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboListTest, ClickingTheButtonOpensTheList) {
  std::vector<std::string> states;
  script
      .Then([&] {
        // The click is added while the script is already playing, because the box's rectangle can
        // be asked for only once the window exists.
        RECT box;
        GetWindowRect(Box(), &box);
        // A rectangle's right edge lies just outside it, so right - 1 is the box's last cell,
        // where the button is.
        script.Event(platform::MousePress{platform::MouseButton::Left, {box.right - 1, box.top}});
        script.Event(platform::MouseRelease{platform::MouseButton::Left, {box.right - 1, box.top}});
        script.Then(Record(states));
      });
  dialog.Run(script);
  EXPECT_EQ(states, (std::vector<std::string>{"|-1|open"}));
}

// The list's messages
TEST_F(ComboBoxTest, InsertStringKeepsTheSelectionOnItsItem) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(IDC_EXPRESSION);
  AddItems(box, CB_ADDSTRING, {"a", "b"});
  // "b" is selected at 1 and moves to 2 when "new" goes in front. An index of -1 appends, giving
  // 3. Index 9 lies beyond the four items, so it is refused and the count stays 4.
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, 1), 1);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new")), 0);
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), 2);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 3);
  EXPECT_EQ(SendMessage(box, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("far")), CB_ERR);
  EXPECT_EQ(SendMessage(box, CB_GETCOUNT), 4);
  char text[8];
  // The result is the length without the terminating zero, so the buffer must hold one byte more
  // than that: five for "last".
  EXPECT_EQ(SendMessage(box, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "last");
}

TEST_F(ComboBoxTest, SetCurSelCopiesTheItemAndMinusOneEmptiesTheEditField) {
  RecordingDialog dialog;
  dialog.Create();
  HWND box = dialog.Item(IDC_EXPRESSION);
  AddItems(box, CB_ADDSTRING, {"first", "second"});
  SendMessage(box, CB_SETCURSEL, 1);
  EXPECT_EQ(WindowText(box), "second");
  EXPECT_EQ(EditSelection(box), std::make_pair(0, 6));
  // Clearing the selection returns CB_ERR, the same as a refused index does below. The result
  // cannot tell the two apart, so the emptied text and CB_GETCURSEL are checked as well.
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
  EXPECT_EQ(WindowText(box), "");
  EXPECT_EQ(SendMessage(box, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(SendMessage(box, CB_SETCURSEL, 5), CB_ERR);
}

// The drop-down list combo box shows its selection and cannot be edited
TEST_F(ComboBoxTest, ADropDownListStepsThroughItsItemsAndTakesNoTyping) {
  RecordingDialog dialog;
  std::vector<std::string> texts;
  // Starts at 0, which differs from the expected CB_ERR, so the check also fails if the last step
  // is not played.
  LRESULT editSelection = 0;
  auto record = [&] { texts.push_back(WindowText(dialog.Item(IDC_OUTPUT))); };
  ScriptedInput script;
  // Alt+O brings the focus to this box, so the keys after it go there. Down selects "Normal", and
  // the typed "x" changes nothing. End and Home jump to the last and first item, whereas in the
  // editable box they move the caret.
  script.Then([&] { AddItems(dialog.Item(IDC_OUTPUT), CB_ADDSTRING, {"Normal", "Scientific", "Hexadec.", "Binary"}); })
      .Press('O', Modifiers::Alt)
      .Then(record)
      .Press(VK_DOWN)
      .Then(record)
      .Type("x")
      .Then(record)
      .Press(VK_END)
      .Then(record)
      .Press(VK_HOME)
      .Then(record)
      .Then([&] { editSelection = SendMessage(dialog.Item(IDC_OUTPUT), CB_GETEDITSEL); });
  dialog.Run(script);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Normal", "Normal", "Binary", "Normal"}));
  EXPECT_EQ(editSelection, CB_ERR);
}

TEST_F(ComboBoxTest, ClickingADropDownListOpensIt) {
  RecordingDialog dialog;
  bool dropped = false;
  ScriptedInput script;
  // The list's state is read inside the script, while the dialog is still running and the click
  // has just been played.
  script.Click(IDC_GONIOMETRIC).Then([&] { dropped = SendMessage(dialog.Item(IDC_GONIOMETRIC), CB_GETDROPPEDSTATE) != 0; });
  dialog.Run(script);
  EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace test
