/*
 * Runs single operations on an edit field and compares two facts about them: whether the text
 * differs and whether TextRevision differs. A table row supplies a preparation and the action
 * under test, and the loop gives a new field the text "12+3" with the caret at its end before
 * both. The two facts are measured around the action alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/EditField.h"

// What watches an edit field learns that its text changed from the revision alone, so the
// revision must move with every change of the text and with nothing else.
namespace test {
namespace {

using platform::EditField;

TEST(EditFieldRevisionTest, TheRevisionMovesExactlyWhenTheTextChanges) {
  struct Row {
    const char* id;
    std::function<void(EditField&)> prepare;
    std::function<void(EditField&)> act;
  };
  auto caretAtEnd = [](EditField&) {};
  // On "12+3" this selects the "2", so typing "2" over it leaves the text equal, and inserting "9"
  // does not.
  auto secondCharacterSelected = [](EditField& e) { e.SetSelection(1, 2); };
  const Row rows[] = {
      {"set-other-text", caretAtEnd, [](EditField& e) { e.SetText("12+4"); }},
      {"set-same-text", caretAtEnd, [](EditField& e) { e.SetText("12+3"); }},
      {"type", caretAtEnd, [](EditField& e) { e.Type("7"); }},
      {"type-over-the-same-selected-text", secondCharacterSelected, [](EditField& e) { e.Type("2"); }},
      {"insert-over-other-selected-text", secondCharacterSelected, [](EditField& e) { e.Insert("9"); }},
      {"insert-nothing", caretAtEnd, [](EditField& e) { e.Insert(""); }},
      {"delete-backward", caretAtEnd, [](EditField& e) { e.DeleteBackward(); }},
      {"delete-backward-at-the-start", [](EditField& e) { e.SetSelection(0, 0); }, [](EditField& e) { e.DeleteBackward(); }},
      {"delete-forward-at-the-end", caretAtEnd, [](EditField& e) { e.DeleteForward(); }},
      {"delete-selection", secondCharacterSelected, [](EditField& e) { e.DeleteSelection(); }},
      {"move-and-select", caretAtEnd, [](EditField& e) { e.Move(platform::CaretMove::Home, platform::SelectionUpdate::Extend); }},
      {"undo-of-an-edit", [](EditField& e) { e.Type("5"); }, [](EditField& e) { e.Undo(); }},
      {"undo-of-an-edit-that-changed-nothing", [](EditField& e) { e.SetSelection(1, 2), e.Insert("2"); },
       [](EditField& e) { e.Undo(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EditField edit;
    edit.SetText("12+3");
    edit.SetSelection(4, 4);
    row.prepare(edit);
    // Read after the preparation, whose own edits may already have moved the revision.
    std::string textBefore = edit.Text();
    auto revisionBefore = edit.TextRevision();
    row.act(edit);
    // Both sides are yes-or-no answers that must agree, so a revision that moves without a change
    // of text fails just like a change without a move.
    EXPECT_EQ(edit.TextRevision() != revisionBefore, edit.Text() != textBefore) << edit.Text();
  }
}

}  // namespace
}  // namespace test
