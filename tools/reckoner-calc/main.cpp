// reckoner-calc: the calculator's calculations on the command line and in batch.
#include <cstdio>
#include <unistd.h>

#include "tools/reckoner-calc/CommandLine.h"
#include "tools/reckoner-calc/LinePrinter.h"

int main(int argc, char** argv) {
  std::string error;
  std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv, error);
  if (!commandLine) {
    std::fprintf(stderr, "reckoner-calc: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (commandLine->showHelp) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (commandLine->showVersion) {
    std::printf("reckoner-calc %s\n", RECKONER_VERSION);
    return 0;
  }

  LinePrinter printer(*commandLine);
  if (commandLine->readFiles) {
    for (const std::string& path : commandLine->arguments) printer.CalculateFile(path.c_str());
  } else if (!commandLine->arguments.empty()) {
    for (const std::string& text : commandLine->arguments) printer.Calculate(text);
  } else if (isatty(STDIN_FILENO)) {
    printer.CalculateInteractively();
  } else {
    printer.CalculateFile("-");
  }
  printer.Flush();
  return printer.ExitStatus();
}
