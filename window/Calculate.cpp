#include <algorithm>

#include "app/ReckonerApp.h"
#include "inputbox/DroppedLines.h"
#include "platform/controls/ItemList.h"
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

    AddToHistory(calculation.history);
    // Selecting an item and then none leaves the edit field empty.
    m_cbExpression.SetCurSel(0);
    m_cbExpression.SetCurSel(-1);
  }
  m_cbExpression.SetFocus();
}

void CReckonerDlg::AddToHistory(std::string_view expression) {
  CString history{std::string(expression)};
  // A full history gives up its oldest expression for the newest.
  if (m_cbExpression.InsertString(0, history) < 0 && m_cbExpression.GetCount() > 0) {
    m_cbExpression.DeleteString(static_cast<UINT>(m_cbExpression.GetCount() - 1));
    m_cbExpression.InsertString(0, history);
  }
  m_keepResults.ExpressionsAdded(1);
}

// The lines of a drop end as Calculate would leave them, one by one typed into the box: every line
// in the list and its expression in the history, only the newest line selected, the list scrolled
// one line on for each or kept at its end, as wide as its widest line, the box empty. They reach
// the controls all at once, and a single line costs little more than its calculation.
LRESULT CReckonerDlg::OnCalculateLines(WPARAM allOrNone, LPARAM lParam) {
  const DroppedLines& texts = *reinterpret_cast<const DroppedLines*>(lParam);
  auto oneByOne = [&] { return allOrNone == kAllOrNone ? 0 : CalculateOneByOne(texts); };
  platform::ItemList lines(texts.Count());
  // Newest first, as the history holds them.
  platform::ItemList history(texts.Count());
  int widest = m_lbResults.GetHorizontalExtent();
  auto angleMode = static_cast<std::int16_t>(m_cbGoniometric.GetCurSel());
  auto outputMode = static_cast<std::int16_t>(m_cbOutput.GetCurSel());
  {
    ResultsLineWidths widths(*this);
    for (std::size_t index = 0; index < texts.Count(); ++index) {
      CalculationLine calculation = CalculateLine(texts[index], theApp.m_chDecimalSeparator, angleMode, outputMode);
      // A text the box would refuse takes the road of a typed one, which says why.
      if (calculation.kind == CalculationLine::Kind::TooLong) return oneByOne();
      if (calculation.kind == CalculationLine::Kind::Nothing) continue;
      widest = std::max(widest, widths.Width(calculation.line));
      lines.Append(calculation.line, calculation.resultPosition);
      history.Insert(0, calculation.history);
    }
  }
  if (lines.Count() == 0) {
    // Texts of nothing to calculate leave the box empty, as each did.
    m_cbExpression.SetWindowText("");
  } else {
    bool showedLastLine = m_lbResults.GetCount() <= m_lbResults.GetTopIndex() + m_lbResults.GetVisibleCount();
    int top = m_lbResults.GetTopIndex() + lines.Count();
    // A full list takes the lines it has room for one by one, and says so at the first it has not.
    if (m_lbResults.AddItems(lines) < 0) return oneByOne();
    if (widest > m_lbResults.GetHorizontalExtent()) m_lbResults.SetHorizontalExtent(widest);
    m_lbResults.SetSel(-1, FALSE);
    m_lbResults.SetSel(m_lbResults.GetCount() - 1, TRUE);
    // A list that showed its last line shows the new last line, whatever room the scroll bars
    // that came with the new lines take; one that did not moves on a line for each.
    if (showedLastLine) top = std::max(0, m_lbResults.GetCount() - m_lbResults.GetVisibleCount());
    m_lbResults.SetTopIndex(top);

    if (m_cbExpression.InsertItems(0, history) < 0) {
      for (int index = history.Count() - 1; index >= 0; --index) AddToHistory(history[index].text);
    } else {
      m_keepResults.ExpressionsAdded(history.Count());
    }
    m_cbExpression.SetCurSel(0);
    m_cbExpression.SetCurSel(-1);
  }
  m_strExpression = CString(std::string(texts[texts.Count() - 1]));
  m_cbExpression.SetFocus();
  return static_cast<LRESULT>(texts.Count());
}

LRESULT CReckonerDlg::CalculateOneByOne(const DroppedLines& texts) {
  for (std::size_t index = 0; index < texts.Count(); ++index) {
    CString text{std::string(texts[index])};
    m_cbExpression.SetWindowText(text);
    OnCalculate();
    if (!text.IsEmpty() && m_cbExpression.GetWindowTextLength() > 0) return static_cast<LRESULT>(index);
  }
  return static_cast<LRESULT>(texts.Count());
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
