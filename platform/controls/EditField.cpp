/*
 * Holds a line of UTF-8 text with an anchor and a caret, both byte offsets kept on character
 * boundaries; the selection lies between them. Insertions go through Replace and deletions through
 * Erase, and both call BeginEdit before touching the text so that the state to return to is saved.
 * There is one such state, and a run of typing shares it until a caret move, another edit or an
 * undo clears m_typing. The revision grows only when the text really differs, which lets an
 * observer detect a change without comparing texts.
 */
#include "platform/controls/EditField.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

enum class CharacterClass { Word, Space, Other };

CharacterClass ClassOf(char character) {
  auto code = static_cast<unsigned char>(character);
  // A byte from 0x80 up belongs to a multi-byte character, so such characters all count as word
  // characters. With '.' and ',' included, a double-click takes 1,234.50 as a whole.
  if (code >= 0x80 || std::isalnum(code) || character == '.' || character == ',' || character == '_')
    return CharacterClass::Word;
  if (character == ' ' || character == '\t') return CharacterClass::Space;
  return CharacterClass::Other;
}

}  // namespace

void EditField::SetText(std::string_view text) {
  // The same text again leaves the revision alone, but the caret, scroll position and undo state
  // are still reset below.
  if (m_text != text) {
    m_text.assign(text);
    ++m_revision;
  }
  m_anchor = m_caret = m_firstVisible = 0;
  m_undo.reset();
  m_typing = false;
}

void EditField::SetSelection(std::size_t anchor, std::size_t caret) {
  m_anchor = CharacterBoundary(m_text, anchor, Snap::Backward);
  m_caret = CharacterBoundary(m_text, caret, Snap::Backward);
  m_typing = false;
}

bool EditField::Insert(std::string_view text) { return Replace(text, EditKind::Other); }

bool EditField::Type(std::string_view text) { return Replace(text, EditKind::Typing); }

bool EditField::Replace(std::string_view text, EditKind kind) {
  std::size_t start = SelectionStart();
  std::size_t kept = m_text.size() - (SelectionEnd() - start);
  // The selected bytes make room for the new ones: with a limit of 10 and 8 bytes of which 3 are
  // selected, 5 are kept and 5 may come in. The test avoids an unsigned wraparound when the text
  // already exceeds the limit.
  std::size_t room = kept < m_limit ? m_limit - kept : 0;
  std::string_view inserted = text.substr(0, CharacterBoundary(text, room, Snap::Backward));
  // Returning before BeginEdit keeps the saved undo state when a full field refuses the text.
  if (inserted.empty() && !HasSelection()) return false;
  BeginEdit(kind);
  // Must be compared before the replacement. Typing "a" over a selected "a" is still an edit with
  // an undo state, but not a new revision.
  if (std::string_view(m_text).substr(start, SelectionEnd() - start) != inserted) ++m_revision;
  m_text.replace(start, SelectionEnd() - start, inserted);
  // Bytes that did not form a character alone may form one with their new neighbours.
  m_anchor = m_caret = CharacterBoundary(m_text, start + inserted.size(), Snap::Forward);
  return true;
}

bool EditField::DeleteSelection() { return HasSelection() && Erase(SelectionStart(), SelectionEnd()); }

bool EditField::DeleteBackward() {
  if (HasSelection()) return DeleteSelection();
  return m_caret > 0 && Erase(PreviousCharacter(m_text, m_caret), m_caret);
}

bool EditField::DeleteForward() {
  if (HasSelection()) return DeleteSelection();
  return m_caret < m_text.size() && Erase(m_caret, NextCharacter(m_text, m_caret));
}

bool EditField::Erase(std::size_t from, std::size_t to) {
  BeginEdit(EditKind::Other);
  if (to > from) ++m_revision;
  m_text.erase(from, to - from);
  m_anchor = m_caret = CharacterBoundary(m_text, from, Snap::Backward);
  return true;
}

void EditField::Move(CaretMove move, SelectionUpdate update) {
  // Without Shift an arrow first gives up the selection, on the side it points to.
  if (update == SelectionUpdate::Collapse && HasSelection() && (move == CaretMove::Left || move == CaretMove::Right)) {
    MoveTo(move == CaretMove::Left ? SelectionStart() : SelectionEnd(), update);
    return;
  }
  switch (move) {
    case CaretMove::Left:
      MoveTo(PreviousCharacter(m_text, m_caret), update);
      break;
    case CaretMove::Right:
      MoveTo(NextCharacter(m_text, m_caret), update);
      break;
    case CaretMove::Home:
      MoveTo(0, update);
      break;
    case CaretMove::End:
      MoveTo(m_text.size(), update);
      break;
  }
}

void EditField::MoveTo(std::size_t position, SelectionUpdate update) {
  m_caret = CharacterBoundary(m_text, position, Snap::Backward);
  if (update == SelectionUpdate::Collapse) m_anchor = m_caret;
  m_typing = false;
}

void EditField::SelectWordAt(std::size_t position) {
  std::size_t start = CharacterBoundary(m_text, position, Snap::Backward);
  if (start == m_text.size()) {
    MoveTo(start, SelectionUpdate::Collapse);
    return;
  }
  std::size_t end = NextCharacter(m_text, start);
  CharacterClass kind = ClassOf(m_text[start]);
  // A character of class Other is selected alone; words and blanks grow both ways. In "ab  cd",
  // position 3 selects both spaces, from 2 to 4.
  if (kind != CharacterClass::Other) {
    while (start > 0 && ClassOf(m_text[PreviousCharacter(m_text, start)]) == kind) start = PreviousCharacter(m_text, start);
    while (end < m_text.size() && ClassOf(m_text[end]) == kind) end = NextCharacter(m_text, end);
  }
  SetSelection(start, end);
}

bool EditField::Undo() {
  if (!m_undo) return false;
  State current{std::move(m_text), m_anchor, m_caret};
  m_text = std::move(m_undo->text);
  if (m_text != current.text) ++m_revision;
  m_anchor = m_undo->anchor;
  m_caret = m_undo->caret;
  // The restored text may be shorter than the part scrolled away; ScrollToCaret later moves this
  // onto a character boundary.
  m_firstVisible = std::min(m_firstVisible, m_text.size());
  // The undone state takes the place of the saved one, so a second undo brings the edit back.
  m_undo = std::move(current);
  m_typing = false;
  return true;
}

void EditField::BeginEdit(EditKind kind) {
  // Typing "abc" into an empty field keeps the state saved before the "a", so one undo removes all
  // three letters.
  if (kind == EditKind::Typing && m_typing) return;
  m_undo = State{m_text, m_anchor, m_caret};
  m_typing = kind == EditKind::Typing;
}

void EditField::ScrollToCaret(const std::function<int(std::string_view)>& width, int visibleWidth) {
  std::string_view text(m_text);
  if (width(text) < visibleWidth) {
    m_firstVisible = 0;
    return;
  }
  m_firstVisible = CharacterBoundary(text, m_firstVisible, Snap::Backward);
  if (m_caret < m_firstVisible) {
    m_firstVisible = m_caret;
    return;
  }
  // The leftmost start from which the caret still stands inside the field, measured back from
  // the caret so that a long text costs only what is shown.
  int used = 0;
  std::size_t start = m_caret;
  while (start > m_firstVisible) {
    std::size_t previous = PreviousCharacter(text, start);
    int next = used + width(text.substr(previous, start - previous));
    // With a width of 50, characters 10 wide, the caret at 10 and the view at 0, four characters
    // use 40 and the fifth would reach 50, so the view starts at 6. If m_firstVisible is reached
    // first, the view stays where it was.
    if (next >= visibleWidth) break;
    used = next;
    start = previous;
  }
  m_firstVisible = start;
}

}  // namespace platform
