#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class CaretMove { Left, Right, Home, End };
enum class SelectionUpdate { Collapse, Extend };

// The text of a one-line edit field with its caret and selection. The selection runs from the
// anchor to the caret; the caret is the end that moves. FirstVisible is the first character shown
// when the text is wider than the field.
class EditField {
 public:
  // The most that typing may make the text; CB_LIMITTEXT with 0 restores it.
  static constexpr std::size_t kLargestLimit = 30000;

  const std::string& Text() const { return m_text; }
  std::size_t Anchor() const { return m_anchor; }
  std::size_t Caret() const { return m_caret; }
  std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  bool HasSelection() const { return m_anchor != m_caret; }
  std::size_t FirstVisible() const { return m_firstVisible; }
  std::size_t Limit() const { return m_limit; }
  void SetLimit(std::size_t limit) { m_limit = limit == 0 || limit > kLargestLimit ? kLargestLimit : limit; }

  // Replaces the text whatever the limit, which only holds typing back; the caret goes to 0.
  void SetText(std::string_view text);
  // Positions beyond the text mean its end.
  void SetSelection(std::size_t anchor, std::size_t caret);
  void SelectAll() { SetSelection(0, m_text.size()); }

  // Replaces the selection with as much of `text` as the limit allows. TRUE when the text changed.
  bool Insert(std::string_view text);
  bool DeleteSelection();
  // The selection, or else the character before (Backward) or after (Forward) the caret.
  bool DeleteBackward();
  bool DeleteForward();
  void Move(CaretMove move, SelectionUpdate update);
  void MoveTo(std::size_t position, SelectionUpdate update);

  // Scrolls so that the caret stands inside a field `visibleWidth` wide, measuring with `width`.
  void ScrollToCaret(const std::function<int(std::string_view)>& width, int visibleWidth);

 private:
  std::string m_text;
  std::size_t m_anchor = 0;
  std::size_t m_caret = 0;
  std::size_t m_firstVisible = 0;
  std::size_t m_limit = kLargestLimit;
};

}  // namespace platform
