#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReckonerApp.h"
#include "platform/controls/ItemList.h"
#include "platform/core/WindowSystem.h"
#include "platform/menus/SystemMenu.h"
#include "window/KeptResults.h"
#include "window/KeptResultsMessages.h"
#include "window/ReckonerDlg.h"
#include "window/ResultsLineWidths.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kKeepResults = "KeepResults";

// Items read a few thousand at a time, with one message for each few thousand, in their order.
class ItemChunks {
 public:
  using Reading = std::function<int(int first, ListEntry* entries, int room)>;
  explicit ItemChunks(Reading reading) : m_reading(std::move(reading)), m_entries(kRoom) {}

  // The item at `index`, valid while the list stays as it is; empty beyond the list.
  ListEntry At(int index) {
    if (index < m_first || index >= m_first + m_count) {
      m_first = index;
      m_count = std::max(0, m_reading(index, m_entries.data(), kRoom));
      if (m_count == 0) return {};
    }
    return m_entries[static_cast<std::size_t>(index - m_first)];
  }

 private:
  static constexpr int kRoom = 4096;
  Reading m_reading;
  std::vector<ListEntry> m_entries;
  int m_first = 0;
  int m_count = 0;
};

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
  int widest = m_lbResults.GetHorizontalExtent();
  // A front end that shows long work would show a list half filled.
  platform::WindowSystem::UnshownWork unshown;
  KeptReading reading;
  {
    ResultsLineWidths widths(*this);
    // Filled here and handed to the controls whole, with a message each.
    platform::ItemList lines;
    platform::ItemList history;
    KeptResultsSink sink;
    sink.mostLines = sink.mostExpressions = platform::ItemList::CapacityOfNewLists();
    sink.line = [&](const KeptLine& line) {
      widest = std::max(widest, widths.Width(line.text));
      return lines.Append(line.text, line.resultPosition).has_value();
    };
    // The history was written newest first, and stays so.
    sink.expression = [&](std::string_view expression) { return history.Append(expression).has_value(); };
    reading = ReadKeptResults(path, sink);
    if (reading == KeptReading::Read && (m_lbResults.AddItems(lines) < 0 || m_cbExpression.AddItems(history) < 0))
      reading = KeptReading::Refused;
  }
  // A missing file is the first start after Keep Results was turned on: there is nothing to tell.
  if (reading == KeptReading::Missing) return;
  if (reading == KeptReading::Refused) {
    m_lbResults.ResetContent();
    m_cbExpression.ResetContent();
    m_bKeptFileRefused = TRUE;
    PostMessage(WM_TELL_KEPT_RESULTS_REFUSED);
    return;
  }
  if (widest > m_lbResults.GetHorizontalExtent()) m_lbResults.SetHorizontalExtent(widest);
  // The newest lines are the ones a user continues from.
  m_lbResults.SetTopIndex(std::max(0, m_lbResults.GetCount() - m_lbResults.GetVisibleCount()));
}

void CReckonerDlg::SaveKeptResults() {
  if (!m_bKeepResults || m_bKeptFileRefused) return;
  std::string path = KeptResultsPath();
  if (path.empty()) return;
  ItemChunks lines([this](int first, ListEntry* entries, int room) { return m_lbResults.GetStrings(first, entries, room); });
  ItemChunks history(
      [this](int first, ListEntry* entries, int room) { return m_cbExpression.GetStrings(first, entries, room); });
  KeptResultsSource source;
  source.lineCount = static_cast<std::size_t>(std::max(0, m_lbResults.GetCount()));
  source.line = [&](std::size_t index) {
    ListEntry line = lines.At(static_cast<int>(index));
    return KeptLine{line.text, LOWORD(line.data)};
  };
  source.expressionCount = static_cast<std::size_t>(std::max(0, m_cbExpression.GetCount()));
  source.expression = [&](std::size_t index) { return history.At(static_cast<int>(index)).text; };
  // Like the settings, results that cannot be written are given up without a word.
  WriteKeptResults(path, source);
}

LRESULT CReckonerDlg::OnTellKeptResultsRefused(WPARAM, LPARAM) {
  CString text;
  AfxFormatString1(text, IDS_KEPT_RESULTS_UNREADABLE, KeptResultsPath().c_str());
  MessageBox(text, "Reckoner", MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
