#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/ReckonerApp.h"
#include "platform/controls/ItemList.h"
#include "platform/menus/SystemMenu.h"
#include "window/KeptResults.h"
#include "window/KeptResultsMessages.h"
#include "window/ReckonerDlg.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kKeepResults = "KeepResults";

}  // namespace

void CReckonerDlg::AddKeepResultsItem(HMENU systemMenu) {
  m_bKeepResults = theApp.GetProfileInt(kSettings, kKeepResults, 0) == 1;
  CString item;
  item.LoadString(IDS_KEEP_RESULTS_MENU);
  if (item.IsEmpty()) return;
  ::AppendMenu(systemMenu, MF_STRING, IDM_KEEP_RESULTS, item);
  ::CheckMenuItem(systemMenu, IDM_KEEP_RESULTS, m_bKeepResults ? MF_CHECKED : MF_UNCHECKED);
}

void CReckonerDlg::OnKeepResults() {
  m_bKeepResults = !m_bKeepResults;
  ::CheckMenuItem(::GetSystemMenu(m_hWnd, FALSE), IDM_KEEP_RESULTS, m_bKeepResults ? MF_CHECKED : MF_UNCHECKED);
  theApp.WriteProfileInt(kSettings, kKeepResults, m_bKeepResults ? 1 : 0);
  if (m_bKeepResults) return;
  // Off means nothing of the results stays behind, a file that could not be read included.
  std::string path = KeptResultsPath();
  if (!path.empty()) ::unlink(path.c_str());
  m_bKeptFileRefused = FALSE;
}

void CReckonerDlg::RestoreKeptResults() {
  if (!m_bKeepResults) return;
  std::string path = KeptResultsPath();
  if (path.empty()) return;
  std::size_t capacity = platform::ItemList::CapacityOfNewLists();
  KeptResults kept;
  // A missing file is the first start after Keep Results was turned on: there is nothing to tell.
  KeptReading reading = ReadKeptResults(path, capacity, capacity, kept);
  if (reading == KeptReading::Missing) return;
  bool restored = reading == KeptReading::Read;
  for (std::size_t i = 0; restored && i < kept.lines.size(); ++i)
    restored = AppendResultLine(CString(kept.lines[i].text), kept.lines[i].resultPosition);
  // The history was written newest first, and stays so.
  for (std::size_t i = 0; restored && i < kept.history.size(); ++i)
    restored = m_cbExpression.InsertString(-1, kept.history[i].c_str()) >= 0;
  if (!restored) {
    m_lbResults.ResetContent();
    m_cbExpression.ResetContent();
    m_bKeptFileRefused = TRUE;
    PostMessage(WM_TELL_KEPT_RESULTS_REFUSED);
    return;
  }
  std::vector<std::string_view> lines;
  lines.reserve(kept.lines.size());
  for (const KeptLine& line : kept.lines) lines.emplace_back(line.text);
  AdjustHorizontalExtent(lines);
  // The newest lines are the ones a user continues from.
  m_lbResults.SetTopIndex(std::max(0, m_lbResults.GetCount() - m_lbResults.GetVisibleCount()));
}

void CReckonerDlg::SaveKeptResults() {
  if (!m_bKeepResults || m_bKeptFileRefused) return;
  std::string path = KeptResultsPath();
  if (path.empty()) return;
  KeptResults kept;
  int count = m_lbResults.GetCount();
  kept.lines.resize(static_cast<std::size_t>(std::max(0, count)));
  CString text;
  for (int i = 0; i < count; ++i) {
    m_lbResults.GetText(i, text);
    kept.lines[static_cast<std::size_t>(i)] = {text.str(), LOWORD(m_lbResults.GetItemData(i))};
  }
  int expressions = m_cbExpression.GetCount();
  kept.history.resize(static_cast<std::size_t>(std::max(0, expressions)));
  for (int i = 0; i < expressions; ++i) {
    m_cbExpression.GetLBText(i, text);
    kept.history[static_cast<std::size_t>(i)] = text.str();
  }
  // Like the settings, results that cannot be written are given up without a word.
  WriteKeptResults(path, kept);
}

LRESULT CReckonerDlg::OnTellKeptResultsRefused(WPARAM, LPARAM) {
  CString text;
  AfxFormatString1(text, IDS_KEPT_RESULTS_UNREADABLE, KeptResultsPath().c_str());
  MessageBox(text, "Reckoner", MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
