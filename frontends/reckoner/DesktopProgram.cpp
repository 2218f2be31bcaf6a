/*
 * Finds the desktop program beside this one and replaces the process with it.
 */
#include "frontends/reckoner/DesktopProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/executable/ApplicationNames.h"

namespace reckoner {

namespace {

// Found beside the running executable, never through PATH or the environment.
std::string DesktopExecutable(const char* argv0) {
  std::string self = ExecutablePath(argv0);
  // "/usr/bin/reckoner" gives "/usr/bin/reckoner-desktop". Without a slash rfind returns npos,
  // npos + 1 wraps to 0, and the bare name is left.
  return self.substr(0, self.rfind('/') + 1) + "reckoner-desktop";
}

}  // namespace

bool DesktopInstalled(const char* argv0) { return ::access(DesktopExecutable(argv0).c_str(), X_OK) == 0; }

int RunOnDesktop(const char* argv0, const std::vector<std::string>& files) {
  std::string desktop = DesktopExecutable(argv0);
  std::vector<char*> arguments{const_cast<char*>(argv0), const_cast<char*>("--")};
  for (const std::string& file : files) arguments.push_back(const_cast<char*>(file.c_str()));
  // execv finds the end of the arguments by this null pointer.
  arguments.push_back(nullptr);
  ::execv(desktop.c_str(), arguments.data());
  // Reached only when execv failed, as it does not return otherwise.
  std::fprintf(stderr, "reckoner: cannot start the desktop window %s: %s\n", desktop.c_str(), std::strerror(errno));
  return 2;
}

}  // namespace reckoner
