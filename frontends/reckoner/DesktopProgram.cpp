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
  return self.substr(0, self.rfind('/') + 1) + "reckoner-desktop";
}

}  // namespace

bool DesktopInstalled(const char* argv0) { return ::access(DesktopExecutable(argv0).c_str(), X_OK) == 0; }

int RunOnDesktop(char** argv) {
  std::string desktop = DesktopExecutable(argv[0]);
  ::execv(desktop.c_str(), argv);
  std::fprintf(stderr, "reckoner: cannot start the desktop window %s: %s\n", desktop.c_str(), std::strerror(errno));
  return 2;
}

}  // namespace reckoner
