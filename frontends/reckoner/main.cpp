// reckoner: the calculator window, in the terminal or on the desktop.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontends/reckoner/CommandLine.h"
#include "frontends/reckoner/DesktopProgram.h"
#include "frontends/terminal/TerminalFrontEnd.h"
#include "frontends/terminal/session/TerminalSession.h"

#ifdef RECKONER_DESKTOP
constexpr bool kDesktopBuilt = true;
#else
constexpr bool kDesktopBuilt = false;
#endif

namespace {

// The help and the version: a text that did not reach standard output (a full disk, a closed
// descriptor) is an error, said on standard error.
int WriteOut(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && std::fclose(stdout) == 0) return 0;
  std::fprintf(stderr, "reckoner: write error: %s\n", std::strerror(errno));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  terminal::HoldCloseRequests();
  // The terminal's characters and their widths; numbers keep the "C" locale's form.
  std::setlocale(LC_CTYPE, "");
  std::string error;
  std::optional<reckoner::CommandLine> commandLine = reckoner::ParseCommandLine(argc, argv, error);
  if (!commandLine) {
    std::fprintf(stderr, "reckoner: %s\n", error.c_str());
    return 2;
  }
  if (commandLine->showHelp) return WriteOut(reckoner::kUsage);
  if (commandLine->showVersion) return WriteOut(std::string("reckoner ") + RECKONER_VERSION + "\n");
  std::optional<reckoner::FrontEnd> frontEnd =
      reckoner::ChooseFrontEnd(commandLine->frontEnd, reckoner::DisplayPresent(),
                               kDesktopBuilt && reckoner::DesktopInstalled(argv[0]), error);
  if (!frontEnd) {
    std::fprintf(stderr, "reckoner: %s\n", error.c_str());
    return 2;
  }
  if (*frontEnd == reckoner::FrontEnd::Desktop) {
    terminal::ReleaseCloseRequests();
    return reckoner::RunOnDesktop(argv[0], commandLine->files);
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("reckoner: the terminal window needs a terminal as standard input and output\n", stderr);
    return 2;
  }
  return terminal::RunTerminal(argv[0], commandLine->files);
}
