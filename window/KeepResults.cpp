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

// Items gathered for one message that appends them all, so that a list of a hundred thousand lines
// costs a few dozen messages: the texts lie in a buffer of a fixed size, handed on whenever the
// next would not fit, and at the end.
class ItemBatch {
 public:
  using Handing = std::function<int(const ListEntry* items, int count)>;
  explicit ItemBatch(Handing handing) : m_handing(std::move(handing)) { m_texts.reserve(kTextBytes); }

  // False when a batch handed on was refused.
  bool Add(std::string_view text, DWORD data) {
    if (m_texts.size() + text.size() > m_texts.capacity()) {
      if (!HandOn()) return false;
      m_texts.reserve(text.size());
    }
    std::size_t start = m_texts.size();
    m_texts.append(text);
    m_items.push_back({std::string_view(m_texts.data() + start, text.size()), data});
    return true;
  }

  bool HandOn() {
    bool taken = m_items.empty() || m_handing(m_items.data(), static_cast<int>(m_items.size())) >= 0;
    m_items.clear();
    m_texts.clear();
    return taken;
  }

 private:
  static constexpr std::size_t kTextBytes = std::size_t{32} << 10;
  Handing m_handing;
  // Never grows while it holds texts, so that the items' views stay good.
  std::string m_texts;
  std::vector<ListEntry> m_items;
};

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
    ItemBatch lines([this](const ListEntry* items, int count) { return m_lbResults.AddStrings(items, count); });
    // The history was written newest first, and stays so.
    ItemBatch history([this](const ListEntry* items, int count) { return m_cbExpression.AddStrings(items, count); });
    KeptResultsSink sink;
    sink.mostLines = sink.mostExpressions = platform::ItemList::CapacityOfNewLists();
    sink.line = [&](const KeptLine& line) {
      widest = std::max(widest, widths.Width(line.text));
      return lines.Add(line.text, line.resultPosition);
    };
    sink.expression = [&](std::string_view expression) { return history.Add(expression, 0); };
    reading = ReadKeptResults(path, sink);
    if (reading == KeptReading::Read && !(lines.HandOn() && history.HandOn())) reading = KeptReading::Refused;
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
