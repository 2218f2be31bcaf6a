#pragma once

#include <string>
#include <vector>

namespace reckoner {

// The desktop window is drawn by an executable of its own beside this one, reckoner-desktop, so
// that the terminal window starts without loading the desktop's libraries. Replaces this process
// with it, handing on `files` after "--" so that none is taken for an option of its own; returns
// 2, with a message on standard error, when it cannot.
int RunOnDesktop(const char* argv0, const std::vector<std::string>& files);

// Whether reckoner-desktop is there to start: it comes in a package of its own, which a terminal
// user may leave out.
bool DesktopInstalled(const char* argv0);

}  // namespace reckoner
