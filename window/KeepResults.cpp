#include "window/KeepResults.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReckonerApp.h"
#include "platform/controls/ItemList.h"
#include "platform/core/ErrorOutput.h"
#include "platform/core/WindowSystem.h"
#include "platform/menus/SystemMenu.h"
#include "resources/ResourceIds.h"
#include "window/ResultsLineWidths.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kKeepResults = "KeepResults";
// The trouble told at the last start that could not set the file aside, so that the next start
// with the same trouble says nothing: it is told once, not at every start.
constexpr const char* kKeptTroubleTold = "KeptResultsTold";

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

// The user's choice as the settings file has it now: another window may have changed it.
bool KeepingNow() { return theApp.GetProfileInt(kSettings, kKeepResults, 0) == 1; }

CString CauseText(const KeptTrouble& trouble) {
  CString cause;
  const char* reason = std::strerror(trouble.error);
  switch (trouble.problem) {
    case KeptProblem::FolderUnusable: AfxFormatString2(cause, IDS_KEPT_CAUSE_FOLDER, trouble.folder.c_str(), reason); break;
    case KeptProblem::NotOpened: AfxFormatString1(cause, IDS_KEPT_CAUSE_NOT_OPENED, reason); break;
    case KeptProblem::NotWritten: AfxFormatString1(cause, IDS_KEPT_CAUSE_NOT_WRITTEN, reason); break;
    case KeptProblem::LineTooLong: cause.LoadString(IDS_KEPT_CAUSE_LINE_TOO_LONG); break;
    case KeptProblem::Damaged:
    case KeptProblem::None: cause.LoadString(IDS_KEPT_CAUSE_DAMAGED); break;
  }
  return cause;
}

std::string TroubleCode(const KeptTrouble& trouble) {
  return std::to_string(static_cast<int>(trouble.problem)) + " " + std::to_string(trouble.error);
}

}  // namespace

KeepResults::KeepResults(CWnd& dialog, CListBox& results, CComboBox& expressions)
    : m_dialog(dialog), m_results(results), m_expressions(expressions) {}

void KeepResults::AddMenuItem(HMENU systemMenu) {
  m_keeping = KeepingNow();
  CString item;
  item.LoadString(IDS_KEEP_RESULTS_MENU);
  if (item.IsEmpty()) return;
  ::AppendMenu(systemMenu, MF_STRING, IDM_KEEP_RESULTS, item);
  ::CheckMenuItem(systemMenu, IDM_KEEP_RESULTS, m_keeping ? MF_CHECKED : MF_UNCHECKED);
}

void KeepResults::Toggle() {
  m_keeping = !m_keeping;
  ::CheckMenuItem(::GetSystemMenu(m_dialog, FALSE), IDM_KEEP_RESULTS, m_keeping ? MF_CHECKED : MF_UNCHECKED);
  std::string path = KeptResultsPath();
  if (m_keeping || path.empty()) {
    theApp.WriteProfileInt(kSettings, kKeepResults, m_keeping ? 1 : 0);
    return;
  }
  // Off means nothing of the results stays behind, for every window: the choice is written with
  // the folder's lock held, so that a window saving at the same moment sees it.
  RemoveKeptResults(path, [] { theApp.WriteProfileInt(kSettings, kKeepResults, 0); });
  // Turned on again, the window keeps all that it shows, as its own.
  m_shown = {};
  m_linesShown = 0;
  m_emptied = false;
}

void KeepResults::ForgetShownLines() {
  m_linesShown = 0;
  m_emptied = true;
}

void KeepResults::Restore() {
  if (!m_keeping) return;
  std::string path = KeptResultsPath();
  if (path.empty()) return;
  int widest = m_results.GetHorizontalExtent();
  // A front end that shows long work would show a list half filled.
  platform::WindowSystem::UnshownWork unshown;
  KeptReadResult reading;
  {
    ResultsLineWidths widths(m_dialog);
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
    if (reading.reading == KeptReading::Read &&
        (m_results.AddItems(lines) < 0 || m_expressions.AddItems(history) < 0)) {
      reading.reading = KeptReading::Refused;
      reading.trouble = {KeptProblem::Damaged, 0, {}};
    }
  }
  if (reading.reading == KeptReading::Refused) {
    m_results.ResetContent();
    m_expressions.ResetContent();
    // Set aside, the file stays for the user to look into, and this window's results are kept.
    std::string setAside;
    if (reading.trouble.problem != KeptProblem::FolderUnusable)
      setAside = SetAsideKeptResults(path, reading.device, reading.inode);
    PrepareRefusal(reading, setAside);
    return;
  }
  // Once the file is read, or there is none (the first start after Keep Results was turned on),
  // a trouble told before is over.
  if (!theApp.GetProfileString(kSettings, kKeptTroubleTold).IsEmpty())
    theApp.WriteProfileString(kSettings, kKeptTroubleTold, nullptr);
  if (reading.reading == KeptReading::Missing) return;
  m_shown = reading.mark;
  m_linesShown = m_results.GetCount();
  if (widest > m_results.GetHorizontalExtent()) m_results.SetHorizontalExtent(widest);
  // The newest line is selected and in view, as its Calculate left it: the one a user continues from.
  if (m_results.GetCount() > 0) m_results.SetSel(m_results.GetCount() - 1, TRUE);
  m_results.SetTopIndex(std::max(0, m_results.GetCount() - m_results.GetVisibleCount()));
}

void KeepResults::PrepareRefusal(const KeptReadResult& reading, const std::string& setAside) {
  std::string path = KeptResultsPath();
  CString cause = CauseText(reading.trouble);
  if (!setAside.empty()) {
    LPCSTR arguments[] = {path.c_str(), cause, setAside.c_str()};
    AfxFormatStrings(m_refusal, IDS_KEPT_RESULTS_SET_ASIDE, arguments, 3);
  } else {
    // A trouble that nothing here can clear, such as a state folder that cannot be made, is told
    // at the first start that meets it.
    std::string code = TroubleCode(reading.trouble);
    if (theApp.GetProfileString(kSettings, kKeptTroubleTold).str() == code) return;
    theApp.WriteProfileString(kSettings, kKeptTroubleTold, code.c_str());
    AfxFormatString2(m_refusal, IDS_KEPT_RESULTS_UNREADABLE, path.c_str(), cause);
  }
  m_dialog.PostMessage(WM_TELL_KEPT_RESULTS_REFUSED);
}

void KeepResults::Save() {
  // The choice as it is now: one made in another window since this one read it wins.
  if (!KeepingNow()) return;
  // A window that added nothing and emptied nothing leaves the file as it is: a close stays quick
  // however much is kept.
  if (!m_emptied && m_expressionsAdded == 0 && m_results.GetCount() == m_linesShown) return;
  std::string path = KeptResultsPath();
  if (path.empty()) return;
  ItemChunks lines([this](int first, ListEntry* entries, int room) { return m_results.GetStrings(first, entries, room); });
  ItemChunks history(
      [this](int first, ListEntry* entries, int room) { return m_expressions.GetStrings(first, entries, room); });
  KeptSession session;
  session.shown = m_shown;
  session.shownLines = static_cast<std::size_t>(std::max(0, m_linesShown));
  session.ownExpressions = static_cast<std::size_t>(std::max(0, m_expressionsAdded));
  session.emptied = m_emptied;
  session.mostLines = session.mostExpressions = platform::ItemList::CapacityOfNewLists();
  session.list.lineCount = static_cast<std::size_t>(std::max(0, m_results.GetCount()));
  session.list.line = [&](std::size_t index) {
    ListEntry line = lines.At(static_cast<int>(index));
    return KeptLine{line.text, LOWORD(line.data)};
  };
  session.list.expressionCount = static_cast<std::size_t>(std::max(0, m_expressions.GetCount()));
  session.list.expression = [&](std::size_t index) { return history.At(static_cast<int>(index)).text; };
  session.stillKeeping = KeepingNow;
  KeptSaveResult saved = SaveKeptResults(path, session);
  if (saved.saving != KeptSaving::Failed) return;
  CString text;
  AfxFormatString2(text, IDS_KEPT_RESULTS_NOT_SAVED, path.c_str(), CauseText(saved.trouble));
  // Nobody waits at a close that a signal or a lost display asked for: the one who ended the
  // program learns it from its error output and its exit status.
  if (::GetSystemMetrics(SM_SHUTTINGDOWN)) {
    platform::WriteErrorLine("reckoner: " + text.str());
    theApp.m_nExitCode = 1;
    return;
  }
  m_dialog.MessageBox(text, "Reckoner", MB_OK | MB_ICONEXCLAMATION);
}

void KeepResults::TellRefused() { m_dialog.MessageBox(m_refusal, "Reckoner", MB_OK | MB_ICONEXCLAMATION); }
