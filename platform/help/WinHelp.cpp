/*
 * Routes help requests to the one registered viewer: a context request finds the document, reads
 * the topic from it and hands both to the viewer. The viewer pointer and the flag that decides
 * whether quitting closes it share one static state, so requests fail until SetHelpViewer has
 * supplied a viewer.
 */
#include "platform/help/WinHelp.h"

#include <climits>
#include <cstdlib>

#include "platform/profile/AsciiCase.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

struct HelpState {
  HelpViewer* viewer = nullptr;
  // HELP_QUIT closes only a viewer that this program's WinHelp opened.
  bool openedByUs = false;
};

HelpState& State() {
  static HelpState state;
  return state;
}

std::string LowerCaseTitle(const std::string& name) {
  // Cuts at the last dot; without one, rfind gives npos and substr keeps the whole name.
  std::string title = name.substr(0, name.rfind('.'));
  for (char& c : title) c = ToLowerAscii(c);
  return title;
}

BOOL ShowContext(HWND window, const char* helpFile, DWORD context) {
  HelpState& state = State();
  if (state.viewer == nullptr || helpFile == nullptr) return FALSE;
  std::optional<std::string> document = FindHelpDocument(helpFile);
  if (!document) return FALSE;
  std::optional<HelpTopic> topic = ReadHelpTopic(*document, context);
  if (!topic || !state.viewer->ShowTopic(window, *document, *topic)) return FALSE;
  // Set only after the viewer has shown the topic; a failed request leaves the flag as an earlier
  // success set it.
  state.openedByUs = true;
  return TRUE;
}

BOOL Quit() {
  HelpState& state = State();
  if (state.openedByUs && state.viewer != nullptr) state.viewer->Close();
  state.openedByUs = false;
  return TRUE;
}

}  // namespace

void SetHelpViewer(HelpViewer* viewer) {
  State().viewer = viewer;
  // The new viewer has shown nothing yet, so a quit must not close it.
  State().openedByUs = false;
}

BOOL WinHelp(HWND window, const char* helpFile, UINT command, DWORD data) {
  switch (command) {
    case HELP_CONTEXT:
      return ShowContext(window, helpFile, data);
    case HELP_QUIT:
      return Quit();
    default:
      return FALSE;
  }
}

std::optional<std::string> FindHelpDocument(const std::string& helpFile) {
  std::size_t slash = helpFile.rfind('/');
  std::string directory = slash == std::string::npos ? "." : helpFile.substr(0, slash);
  std::string name = slash == std::string::npos ? helpFile : helpFile.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  // For "bin/Calc.hlp" the places are "bin" and then "bin/../share/calc"; the first one holding a
  // valid document wins.
  for (const std::string& place : {directory, directory + "/../share/" + LowerCaseTitle(name)}) {
    std::string candidate = FindFileIgnoringCase(place, name);
    if (!IsHelpDocument(candidate)) continue;
    // The viewer shows where the text comes from: a path without "bin/../" in it.
    char resolved[PATH_MAX];
    // When realpath fails, the candidate still passed the format check and is returned unresolved.
    return ::realpath(candidate.c_str(), resolved) != nullptr ? resolved : candidate;
  }
  return std::nullopt;
}
