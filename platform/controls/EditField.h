#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class CaretMove { Left, Right, Home, End };
enum class SelectionUpdate { Collapse, Extend };

// The text of a one-line edit field with its caret and selection. The selection runs from the
// anchor to the caret; the caret is the end that moves. FirstVisible is the first character shown
// when the text is wider than the field. The text is UTF-8: positions are byte offsets, and the
// caret, the anchor and every edit keep to whole characters (see platform/text/Utf8.h).
//
// One edit can be undone, and undoing the undo redoes it. An edit is a run of typing (characters
// typed one after another with no caret move or other edit in between) or any single other
// change. Undo puts back the text with the selection it had before the edit; replacing the whole
// text with SetText forgets the edit.
class EditField {
 public:
  // The most that typing may make the text; CB_LIMITTEXT with 0 restores it.
  static constexpr std::size_t kLargestLimit = 30000;

  const std::string& Text() const { return m_text; }
  // Changes whenever the text does, so that whoever watches the text need not keep a copy.
  std::uint64_t TextRevision() const { return m_revision; }
  std::size_t Anchor() const { return m_anchor; }
  std::size_t Caret() const { return m_caret; }
  std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  bool HasSelection() const { return m_anchor != m_caret; }
  std::size_t FirstVisible() const { return m_firstVisible; }
  void SetLimit(std::size_t limit) { m_limit = limit == 0 || limit > kLargestLimit ? kLargestLimit : limit; }

  // Replaces the text whatever the limit, which only holds typing back; the caret goes to 0.
  void SetText(std::string_view text);
  // Positions beyond the text mean its end; a position inside a character means its start.
  void SetSelection(std::size_t anchor, std::size_t caret);
  void SelectAll() { SetSelection(0, m_text.size()); }

  // Replace the selection with as many whole characters of `text` as the limit allows, as one
  // edit of its own (Insert) or as part of the run of typing (Type). TRUE when the text changed.
  bool Insert(std::string_view text);
  bool Type(std::string_view text);
  bool DeleteSelection();
  // The selection, or else the character before (Backward) or after (Forward) the caret.
  bool DeleteBackward();
  bool DeleteForward();
  void Move(CaretMove move, SelectionUpdate update);
  void MoveTo(std::size_t position, SelectionUpdate update);
  // Selects the word at `position`: the run of word characters (letters, digits, '.', ',', '_'
  // and everything beyond ASCII, so that a number or a name is one word) or of spaces that the
  // character there belongs to; any other character, an operator or a bracket, alone.
  void SelectWordAt(std::size_t position);

  bool CanUndo() const { return m_undo.has_value(); }
  // FALSE when there is nothing to undo.
  bool Undo();

  // Scrolls so that the caret stands inside a field `visibleWidth` wide, measuring with `width`.
  void ScrollToCaret(const std::function<int(std::string_view)>& width, int visibleWidth);

 private:
  struct State {
    std::string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
  };
  enum class EditKind { Typing, Other };

  bool Replace(std::string_view text, EditKind kind);
  bool Erase(std::size_t from, std::size_t to);
  // Keeps the state before an edit as the one to undo to; a run of typing keeps its first.
  void BeginEdit(EditKind kind);

  std::string m_text;
  std::uint64_t m_revision = 0;
  std::size_t m_anchor = 0;
  std::size_t m_caret = 0;
  std::size_t m_firstVisible = 0;
  std::size_t m_limit = kLargestLimit;
  std::optional<State> m_undo;
  bool m_typing = false;
};

}  // namespace platform
