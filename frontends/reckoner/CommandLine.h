#pragma once

#include <optional>
#include <string>
#include <vector>

namespace reckoner {

enum class FrontEndChoice { Automatic, Terminal, Desktop };

struct CommandLine {
  FrontEndChoice frontEnd = FrontEndChoice::Automatic;
  bool showHelp = false;
  bool showVersion = false;
  // Calculated into the window at start, in this order, as a drop of them would be.
  std::vector<std::string> files;
};

// The parsed command line, or nothing after putting the one-line reason in `error`. An argument
// is a file when it does not start with '-', when it is "-" alone, and always after "--".
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);

enum class FrontEnd { Terminal, Desktop };

// Without a choice the desktop window opens where there is a display and it is installed.
// Nothing, with the reason in `error`, for a desktop window that is not there: not built, or its
// package not installed.
std::optional<FrontEnd> ChooseFrontEnd(FrontEndChoice choice, bool displayPresent, bool desktopInstalled,
                                       std::string& error);

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool DisplayPresent();

extern const char* const kUsage;

// What reckoner-desktop is asked for by the arguments before "--", where Qt's options stand too:
// its usage, its version, or else the window.
enum class DesktopRequest { Window, Help, Version };
DesktopRequest DesktopRequestOf(int argc, char** argv);

extern const char* const kDesktopUsage;

// The help and the version on standard output: 0, or 2 after saying on standard error, as
// `program`, why the text did not reach it (a full disk, a closed descriptor).
int WriteOut(const std::string& text, const char* program);

}  // namespace reckoner
