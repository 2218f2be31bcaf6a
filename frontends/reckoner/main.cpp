// reckoner: the calculator window, in the terminal or on the desktop.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "frontends/reckoner/CommandLine.h"
#include "frontends/reckoner/DesktopProgram.h"
#include "frontends/terminal/TerminalFrontEnd.h"
#include "frontends/terminal/session/TerminalSession.h"

#ifdef RECKONER_DESKTOP
constexpr bool kDesktopBuilt = true;
#else
// Being false, it also spares the call to DesktopInstalled, which stands behind it in an &&.
constexpr bool kDesktopBuilt = false;
#endif

// Settles everything that can end the program early before a front end starts: bad arguments, then
// help, then version, then the choice of front end. Help therefore wins over version when both are
// given, and errors of usage return 2.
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
  if (commandLine->showHelp) return reckoner::WriteOut(reckoner::kUsage, "reckoner");
  if (commandLine->showVersion) return reckoner::WriteOut(std::string("reckoner ") + RECKONER_VERSION + "\n", "reckoner");
  std::optional<reckoner::FrontEnd> frontEnd =
      reckoner::ChooseFrontEnd(commandLine->frontEnd, reckoner::DisplayPresent(),
                               kDesktopBuilt && reckoner::DesktopInstalled(argv[0]), error);
  if (!frontEnd) {
    std::fprintf(stderr, "reckoner: %s\n", error.c_str());
    return 2;
  }
  if (*frontEnd == reckoner::FrontEnd::Desktop) {
    // The hold taken at the start of main is given up before RunOnDesktop replaces this process;
    // the terminal path keeps it.
    terminal::ReleaseCloseRequests();
    return reckoner::RunOnDesktop(argv[0], commandLine->files);
  }
  // Checked only once the desktop is ruled out, so help can go into a pipe and the desktop window
  // can open with its streams redirected.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("reckoner: the terminal window needs a terminal as standard input and output\n", stderr);
    return 2;
  }
  return terminal::RunTerminal(argv[0], commandLine->files);
}
