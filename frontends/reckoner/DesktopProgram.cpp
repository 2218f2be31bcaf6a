#include "frontends/reckoner/DesktopProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/executable/ApplicationNames.h"

namespace reckoner {

int RunOnDesktop(char** argv) {
  // Found beside the running executable, never through PATH or the environment.
  std::string self = ExecutablePath(argv[0]);
  std::string desktop = self.substr(0, self.rfind('/') + 1) + "reckoner-desktop";
  ::execv(desktop.c_str(), argv);
  std::fprintf(stderr, "reckoner: cannot start the desktop window %s: %s\n", desktop.c_str(), std::strerror(errno));
  return 2;
}

}  // namespace reckoner
