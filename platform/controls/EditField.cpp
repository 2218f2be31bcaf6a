#include "platform/controls/EditField.h"

#include <algorithm>

namespace platform {

void EditField::SetText(std::string_view text) {
  m_text.assign(text);
  m_anchor = m_caret = m_firstVisible = 0;
}

void EditField::SetSelection(std::size_t anchor, std::size_t caret) {
  m_anchor = std::min(anchor, m_text.size());
  m_caret = std::min(caret, m_text.size());
}

bool EditField::Insert(std::string_view text) {
  std::size_t start = SelectionStart();
  std::size_t kept = m_text.size() - (SelectionEnd() - start);
  std::size_t room = kept < m_limit ? m_limit - kept : 0;
  std::string_view inserted = text.substr(0, std::min(text.size(), room));
  if (inserted.empty() && !HasSelection()) return false;
  m_text.replace(start, SelectionEnd() - start, inserted);
  m_anchor = m_caret = start + inserted.size();
  return true;
}

bool EditField::DeleteSelection() {
  if (!HasSelection()) return false;
  std::size_t start = SelectionStart();
  m_text.erase(start, SelectionEnd() - start);
  m_anchor = m_caret = start;
  return true;
}

bool EditField::DeleteBackward() {
  if (HasSelection()) return DeleteSelection();
  if (m_caret == 0) return false;
  m_text.erase(--m_caret, 1);
  m_anchor = m_caret;
  return true;
}

bool EditField::DeleteForward() {
  if (HasSelection()) return DeleteSelection();
  if (m_caret == m_text.size()) return false;
  m_text.erase(m_caret, 1);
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
      MoveTo(m_caret == 0 ? 0 : m_caret - 1, update);
      break;
    case CaretMove::Right:
      MoveTo(m_caret + 1, update);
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
  m_caret = std::min(position, m_text.size());
  if (update == SelectionUpdate::Collapse) m_anchor = m_caret;
}

void EditField::ScrollToCaret(const std::function<int(std::string_view)>& width, int visibleWidth) {
  std::string_view text(m_text);
  if (width(text) < visibleWidth) {
    m_firstVisible = 0;
    return;
  }
  if (m_caret < m_firstVisible) {
    m_firstVisible = m_caret;
    return;
  }
  // The leftmost start from which the caret still stands inside the field, measured back from
  // the caret so that a long text costs only what is shown.
  int used = 0;
  std::size_t start = m_caret;
  while (start > m_firstVisible) {
    int next = used + width(text.substr(start - 1, 1));
    if (next >= visibleWidth) break;
    used = next;
    --start;
  }
  m_firstVisible = start;
}

}  // namespace platform
