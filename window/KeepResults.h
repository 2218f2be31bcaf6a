#pragma once

#include <string>

#include "keptfile/KeptFile.h"
#include "platform/base/Messages.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/menus/Menu.h"

// Posted by the start of the calculator window when its kept results could not be read, so that
// the user is told once the window stands on the screen.
inline constexpr UINT WM_TELL_KEPT_RESULTS_REFUSED = WM_USER + 0x100;

// Keep Results, the system menu's choice to keep the results list and the expression history
// between runs: read back from the kept file at the window's start, added to it at the close. The
// calculator window owns one, on its own list and box.
class KeepResults {
 public:
  KeepResults(CWnd& dialog, CListBox& results, CComboBox& expressions);
  KeepResults(const KeepResults&) = delete;
  KeepResults& operator=(const KeepResults&) = delete;

  // The choice's item at the end of `systemMenu`, checked as the settings have it.
  void AddMenuItem(HMENU systemMenu);
  // The item chosen: on, or off and nothing of the results left behind.
  void Toggle();
  // At the window's start, while the choice is on: the kept list and history into the controls.
  void Restore();
  // At the close: the window's list and history added to the kept file, while the choice is on.
  void Save();
  // The results list was emptied: the kept lines it showed are given up at the close.
  void ForgetShownLines();
  // The history took `count` expressions calculated in the window: its own, kept at the close.
  void ExpressionsAdded(int count) { m_expressionsAdded += count; }
  // WM_TELL_KEPT_RESULTS_REFUSED: the message that Restore prepared.
  void TellRefused();

 private:
  void PrepareRefusal(const KeptReadResult& reading, const std::string& setAside);

  CWnd& m_dialog;
  CListBox& m_results;
  CComboBox& m_expressions;
  bool m_keeping = false;
  // What the window showed of the kept file: the file and how many of the list's first lines
  // came from it; and whether Empty gave them up since. Every other line, and the newest
  // m_expressionsAdded expressions, are the window's own, added to the file at its close.
  KeptFileMark m_shown;
  int m_linesShown = 0;
  bool m_emptied = false;
  int m_expressionsAdded = 0;
  // The message about kept results that could not be read, until the window stands on the screen.
  CString m_refusal;
};
