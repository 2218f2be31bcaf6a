#include <algorithm>

#include "app/ReckonerApp.h"
#include "window/CalculationLine.h"
#include "window/ReckonerDlg.h"
#include "window/ResultsLineWidths.h"

void CReckonerDlg::OnCalculate() {
  if (!UpdateData(TRUE)) return;
  CString text;
  m_cbExpression.GetWindowText(text);
  CalculationLine calculation = CalculateLine(text.str(), theApp.m_chDecimalSeparator,
                                              static_cast<std::int16_t>(m_cbGoniometric.GetCurSel()),
                                              static_cast<std::int16_t>(m_cbOutput.GetCurSel()));
  bool calculated = calculation.kind != CalculationLine::Kind::Nothing && calculation.kind != CalculationLine::Kind::TooLong;
  if (calculated) {
    bool showedLastLine = m_lbResults.GetCount() <= m_lbResults.GetTopIndex() + m_lbResults.GetVisibleCount();
    CString line(calculation.line);
    if (!AppendResultLine(line, calculation.resultPosition)) {
      ShowMessage(IDS_RESULTS_FULL, MB_OK | MB_ICONEXCLAMATION);
      m_cbExpression.SetFocus();
      return;
    }
    AdjustHorizontalExtent(line);

    m_lbResults.SetSel(-1, FALSE);
    m_lbResults.SetSel(m_lbResults.GetCount() - 1, TRUE);
    int top = m_lbResults.GetTopIndex() + 1;
    // A wide line brings the horizontal scroll bar, which takes a row: one line down would leave
    // the new line just below the view, and every later one with it.
    if (showedLastLine) top = std::max(top, m_lbResults.GetCount() - m_lbResults.GetVisibleCount());
    m_lbResults.SetTopIndex(top);

    CString history(calculation.history);
    // A full history gives up its oldest expression for the newest.
    if (m_cbExpression.InsertString(0, history) < 0 && m_cbExpression.GetCount() > 0) {
      m_cbExpression.DeleteString(static_cast<UINT>(m_cbExpression.GetCount() - 1));
      m_cbExpression.InsertString(0, history);
    }
    m_keepResults.ExpressionAdded();
    // Selecting an item and then none leaves the edit field empty.
    m_cbExpression.SetCurSel(0);
    m_cbExpression.SetCurSel(-1);
  }
  m_cbExpression.SetFocus();
}

BOOL CReckonerDlg::AppendResultLine(LPCSTR line, WORD resultPosition) {
  int index = m_lbResults.AddString(line);
  if (index < 0) return FALSE;
  if (m_lbResults.SetItemData(index, resultPosition) < 0) {
    m_lbResults.DeleteString(static_cast<UINT>(index));
    return FALSE;
  }
  return TRUE;
}

void CReckonerDlg::AdjustHorizontalExtent(CString line) {
  int extent = m_lbResults.GetHorizontalExtent();
  int width = ResultsLineWidths(*this).Width(line.str());
  if (width > extent) m_lbResults.SetHorizontalExtent(width);
}
