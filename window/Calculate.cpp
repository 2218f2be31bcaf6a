#include <algorithm>
#include <cstring>

#include "app/ReckonerApp.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/MulDiv.h"
#include "window/CalculationLine.h"
#include "window/ReckonerDlg.h"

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
    // Selecting an item and then none leaves the edit field empty.
    m_cbExpression.SetCurSel(0);
    m_cbExpression.SetCurSel(-1);
  }
  m_cbExpression.SetFocus();
}

BOOL CReckonerDlg::AppendResultLine(const CString& line, WORD resultPosition) {
  int index = m_lbResults.AddString(line);
  if (index < 0) return FALSE;
  if (m_lbResults.SetItemData(index, resultPosition) < 0) {
    m_lbResults.DeleteString(static_cast<UINT>(index));
    return FALSE;
  }
  return TRUE;
}

void CReckonerDlg::AdjustHorizontalExtent(CString line) { AdjustHorizontalExtent({std::string_view(line.str())}); }

void CReckonerDlg::AdjustHorizontalExtent(const std::vector<std::string_view>& lines) {
  int extent = m_lbResults.GetHorizontalExtent();
  CDC* context = GetDC();
  if (context == nullptr) return;
  context->SetMapMode(MM_TEXT);

  LOGFONT description{};
  description.lfHeight = -MulDiv(8, context->GetDeviceCaps(LOGPIXELSY), 72);
  description.lfWeight = 700;
  std::strcpy(description.lfFaceName, "MS Sans Serif");
  CFont font;
  font.CreateFontIndirect(&description);
  CFont* previous = context->SelectObject(&font);

  // One "0" more leaves a margin after the longest line when the list is scrolled to its right end.
  std::string measured;
  int widest = extent;
  for (std::string_view line : lines) {
    measured.assign(line);
    measured.push_back('0');
    CSize size = context->GetTextExtent(measured.c_str(), static_cast<int>(measured.size()));
    context->LPtoDP(&size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  if (widest > extent) m_lbResults.SetHorizontalExtent(widest);

  context->SelectObject(previous);
  font.DeleteObject();
  ReleaseDC(context);
}
