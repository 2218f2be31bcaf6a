/*
 * Reads the arguments of both programs and settles which front end runs. Parsing keeps to the text
 * of the arguments, and ChooseFrontEnd gets the display and the installation as plain flags, so
 * neither touches the environment; DisplayPresent is the one that does. Failures come back as an
 * empty optional with a line in `error`, which the caller prints.
 */
#include "frontends/reckoner/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace reckoner {

const char* const kUsage =
    "Usage: reckoner [--terminal | --desktop] [--help] [--version] [--] [FILE...]\n"
    "The Reckoner calculator window.\n"
    "  --terminal  draw the window in this terminal\n"
    "  --desktop   open it as a desktop window\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "  --          take every argument after it as a FILE, even one that starts with '-'\n"
    "Each FILE is calculated into the window at start, line by line and in order, as a file\n"
    "dropped on the expression box is.\n"
    "Without a choice the window opens on the desktop when there is a display, else in the terminal.\n";

const char* const kDesktopUsage =
    "Usage: reckoner-desktop [QT-OPTION...] [--help] [--version] [--] [FILE...]\n"
    "The Reckoner calculator window on the desktop, as reckoner --desktop opens it.\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "  --          take every argument after it as a FILE, even one that starts with '-'\n"
    "Qt's own options, such as -platform xcb, are taken from the arguments before \"--\".\n"
    "Each FILE is calculated into the window at start, line by line and in order, as a file\n"
    "dropped on the expression box is.\n";

// Passes over arguments it does not know, since they may be Qt's. The first match decides:
// "--version --help" asks for the version.
DesktopRequest DesktopRequestOf(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") return DesktopRequest::Help;
    if (argument == "--version") return DesktopRequest::Version;
  }
  return DesktopRequest::Window;
}

int WriteOut(const std::string& text, const char* program) {
  // Output is buffered, so a full disk may show only at the flush or the close. The chain stops at
  // the first step that fails, leaving its errno for the message. Standard output is closed
  // afterwards and must not be written to again.
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && std::fclose(stdout) == 0) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
  return 2;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine commandLine;
  bool chosen = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Tested before the options, so that after "--" nothing is read as one: "a -- --help" gives
    // the files "a" and "--help" and shows no help.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      commandLine.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      commandLine.showHelp = true;
    } else if (argument == "--version") {
      commandLine.showVersion = true;
    } else if (argument == "--terminal" || argument == "--desktop") {
      FrontEndChoice choice = argument == "--terminal" ? FrontEndChoice::Terminal : FrontEndChoice::Desktop;
      // Repeating the same choice is allowed. `chosen` keeps the first one from being compared
      // with the default, Automatic, which would refuse it.
      if (chosen && choice != commandLine.frontEnd) {
        error = "--terminal and --desktop exclude each other";
        return std::nullopt;
      }
      commandLine.frontEnd = choice;
      chosen = true;
    } else {
      error = "unknown option " + std::string(argument) + " (see reckoner --help)";
      return std::nullopt;
    }
  }
  return commandLine;
}

// An explicit choice does not look at `displayPresent`: --desktop without a display still yields
// Desktop. Only that choice can fail.
std::optional<FrontEnd> ChooseFrontEnd(FrontEndChoice choice, bool displayPresent, bool desktopInstalled,
                                       std::string& error) {
  switch (choice) {
    case FrontEndChoice::Terminal:
      return FrontEnd::Terminal;
    case FrontEndChoice::Desktop:
      if (desktopInstalled) return FrontEnd::Desktop;
      error = "the desktop window is not installed (reckoner-desktop); use --terminal";
      return std::nullopt;
    case FrontEndChoice::Automatic:
      break;
  }
  // Both are needed for the desktop; with either lacking, the terminal is the fallback, so this
  // path sets no error.
  return displayPresent && desktopInstalled ? FrontEnd::Desktop : FrontEnd::Terminal;
}

bool DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    if (value && *value) return true;
  }
  return false;
}

}  // namespace reckoner
