#include <algorithm>
#include <vector>

#include "app/ReckonerApp.h"
#include "window/ReckonerDlg.h"

namespace {

// A line's result as it goes into an expression: a negative one as a factor in brackets, which
// the grammar takes anywhere.
CString PreparedResult(const CString& line, WORD resultPosition) {
  // For "2-5 = -3" with position 6 this gives "-3", and so "(-3)".
  CString result = line.Mid(resultPosition);
  if (!result.IsEmpty() && result[0] == '-') return "(" + result + ")";
  return result;
}

}  // namespace

// Inserting "7" between "12" and "(3)" gives "12+7+(3)", with the caret at 5, after the second
// plus.
void CReckonerDlg::InsertIntoExpression(CString text, DWORD selection) {
  CString expression;
  m_cbExpression.GetWindowText(expression);
  int length = expression.GetLength();
  // A selection kept from earlier may reach beyond today's text.
  int start = std::min<int>(LOWORD(selection), length);
  int end = std::min<int>(HIWORD(selection), length);

  if (start > 0) {
    // Looks past blanks for the nearest character on the left. The search stops at index 0, so
    // text of blanks alone is never read before its start.
    int i = start - 1;
    while (i > 0 && expression[i] == ' ') --i;
    if (CReckonerApp::IsNumberChar(expression[i]) || expression[i] == ')') text = "+" + text;
  }
  if (end < length) {
    int j = end;
    while (j < length && expression[j] == ' ') ++j;
    if (j < length && (CReckonerApp::IsNumberChar(expression[j]) || expression[j] == '(')) text += "+";
  }

  m_cbExpression.SetWindowText(expression.Left(start) + text + expression.Mid(end));
  // The box selects its whole text when it gets the focus, so the caret is placed after that.
  m_cbExpression.SetFocus();
  // Counted after the plus signs were added, so the caret stands behind a trailing one too.
  int caret = start + text.GetLength();
  m_cbExpression.SetEditSel(caret, caret);
}

void CReckonerDlg::InsertResult(int line, DWORD selection) {
  WORD resultPosition = LOWORD(m_lbResults.GetItemData(line));
  if (resultPosition == 0) return;
  CString text;
  m_lbResults.GetText(line, text);
  InsertIntoExpression(PreparedResult(text, resultPosition), selection);
}

void CReckonerDlg::OnDblclkResults() {
  int first = 0;
  // Asks for one index at most, so a single line is inserted even when several are selected.
  if (m_lbResults.GetSelItems(1, &first) < 1) return;
  InsertResult(first, m_dwSavedEditSel);
}

void CReckonerDlg::InsertVisibleLine(UINT commandId) {
  int line = m_lbResults.GetTopIndex() + static_cast<int>(commandId - ID_INSERT_LINE1);
  if (line < m_lbResults.GetCount()) InsertResult(line, m_cbExpression.GetEditSel());
}

// The digits of Ctrl+1 to Ctrl+8 stand beside the lines the list shows whole: seven when the
// horizontal scroll bar takes a line of the terminal's list. Ctrl+8 still inserts the line after
// them, the top index + 8.
void CReckonerDlg::ShowLineNumbers() {
  int shown = std::clamp(m_lbResults.GetVisibleCount(), 1, 8);
  CString digits;
  for (int digit = 1; digit <= shown; ++digit) {
    if (digit > 1) digits += '\n';
    digits += static_cast<char>('0' + digit);
  }
  CWnd* numbers = GetDlgItem(IDC_LINE_NUMBERS);
  CString present;
  numbers->GetWindowText(present);
  if (present != digits) numbers->SetWindowText(digits);
  numbers->ShowWindow(SW_SHOWNORMAL);
}

void CReckonerDlg::OnInsertLine1() { InsertVisibleLine(ID_INSERT_LINE1); }
void CReckonerDlg::OnInsertLine2() { InsertVisibleLine(ID_INSERT_LINE2); }
void CReckonerDlg::OnInsertLine3() { InsertVisibleLine(ID_INSERT_LINE3); }
void CReckonerDlg::OnInsertLine4() { InsertVisibleLine(ID_INSERT_LINE4); }
void CReckonerDlg::OnInsertLine5() { InsertVisibleLine(ID_INSERT_LINE5); }
void CReckonerDlg::OnInsertLine6() { InsertVisibleLine(ID_INSERT_LINE6); }
void CReckonerDlg::OnInsertLine7() { InsertVisibleLine(ID_INSERT_LINE7); }
void CReckonerDlg::OnInsertLine8() { InsertVisibleLine(ID_INSERT_LINE8); }

void CReckonerDlg::CombineResults(UINT commandId) {
  const char* joiner = commandId == ID_RESULTS_ADDITION ? "+" : "*";
  // The count can be negative when the list reports an error; it is raised to 0 so that it cannot
  // become a huge vector size.
  std::vector<int> selected(static_cast<std::size_t>(std::max(m_lbResults.GetSelCount(), 0)));
  if (!selected.empty()) m_lbResults.GetSelItems(static_cast<int>(selected.size()), selected.data());

  CString combined;
  for (int line : selected) {
    WORD resultPosition = LOWORD(m_lbResults.GetItemData(line));
    if (resultPosition == 0) continue;
    CString text;
    m_lbResults.GetText(line, text);
    // The joiner goes in only once something stands before it, so skipped lines leave no stray
    // one: -3, a line without a result and 5 multiply to "(-3)*5".
    if (!combined.IsEmpty()) combined += joiner;
    combined += PreparedResult(text, resultPosition);
  }
  // Without a single result there is nothing to insert, not even a joiner.
  if (combined.IsEmpty()) return;

  DWORD selection = m_cbExpression.GetEditSel();
  // 0 means a caret at the very start with nothing selected; the selection saved by
  // OnSelendcancelExpression is used then.
  if (selection == 0) selection = m_dwSavedEditSel;
  InsertIntoExpression(combined, selection);
}

void CReckonerDlg::OnAddition() { CombineResults(ID_RESULTS_ADDITION); }
void CReckonerDlg::OnMultiplication() { CombineResults(ID_RESULTS_MULTIPLICATION); }

void CReckonerDlg::OnMatchBracket() {
  CString text;
  m_cbExpression.GetWindowText(text);
  int length = text.GetLength();
  int end = HIWORD(m_cbExpression.GetEditSel());
  int i = end - 1;
  if (end == 0 || i >= length) return;
  // Starts at 1 for the bracket left of the caret and reaches 0 at its partner. In "(1+(2))" a
  // caret at 1 moves to 7, and from 7 back to 1. Another character or a missing partner leaves the
  // depth above 0 and the caret where it was.
  int depth = 1;
  if (text[i] == '(') {
    while (i < length - 1 && depth > 0) {
      ++i;
      if (text[i] == '(') ++depth;
      if (text[i] == ')') --depth;
    }
  } else if (text[i] == ')') {
    while (i > 0 && depth > 0) {
      --i;
      if (text[i] == ')') ++depth;
      if (text[i] == '(') --depth;
    }
  }
  if (depth == 0) m_cbExpression.SetEditSel(i + 1, i + 1);
}

namespace {

void SelectNext(CComboBox& list) {
  int next = list.GetCurSel() + 1;
  // Wraps from the last entry to the first; with no selection, -1 + 1 also gives the first.
  if (next < 0 || next >= list.GetCount()) next = 0;
  list.SetCurSel(next);
}

}  // namespace

void CReckonerDlg::OnNextOutput() { SelectNext(m_cbOutput); }
void CReckonerDlg::OnNextGoniometric() { SelectNext(m_cbGoniometric); }
