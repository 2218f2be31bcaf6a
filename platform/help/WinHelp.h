#pragma once

#include <optional>
#include <string>

#include "platform/base/Types.h"
#include "platform/help/HelpDocument.h"
#include "platform/base/Handles.h"

inline constexpr UINT HELP_CONTEXT = 1;
inline constexpr UINT HELP_QUIT = 2;

// What a front end implements to show help: a window, a pane or a pager of its own.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Shows `topic`, read from the document at `documentPath`, for the window `owner`. False when
  // it cannot be shown.
  virtual bool ShowTopic(HWND owner, const std::string& documentPath, const HelpTopic& topic) = 0;
  // Closes what ShowTopic opened.
  virtual void Close() = 0;
};

// The viewer that WinHelp uses; nullptr for none. The caller keeps it alive while registered.
void SetHelpViewer(HelpViewer* viewer);

// HELP_CONTEXT shows topic `data` of the help file and returns FALSE when there is no help
// document there (see FindHelpDocument), it has no such topic, no viewer is registered, or the
// viewer cannot show it. HELP_QUIT closes the viewer if WinHelp opened it, and returns TRUE.
// Any other command returns FALSE.
BOOL WinHelp(HWND window, const char* helpFile, UINT command, DWORD data);

// The help document that stands for `helpFile`: the file itself, or a file beside it whose name
// differs only in case, or the installed form: the same name under ../share/<program> from the
// file's directory, <program> being its title in lower case. Only a file of the help format
// counts. The path comes back with links and ".." resolved; nothing when there is none.
std::optional<std::string> FindHelpDocument(const std::string& helpFile);
