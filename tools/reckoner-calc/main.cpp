// reckoner-calc: the calculator's calculations on the command line and in batch.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "tools/reckoner-calc/CommandLine.h"
#include "tools/reckoner-calc/LinePrinter.h"
#include "tools/reckoner-calc/StandardOutput.h"

namespace {

// The exit status of the work the command line asks for.
int Run(const CommandLine& commandLine, StandardOutput& output) {
  // Help wins over the version, and both skip all calculation. A failed write here still leads to
  // status 2, because output remembers it and Close then returns false.
  if (commandLine.showHelp) {
    output.Write(kUsage);
    return 0;
  }
  if (commandLine.showVersion) {
    output.Write("reckoner-calc " RECKONER_VERSION "\n");
    return 0;
  }
  LinePrinter printer(commandLine, output);
  if (commandLine.readFiles) {
    for (const std::string& path : commandLine.arguments) {
      // Only failed output ends the loop; a file that cannot be opened raises the status and the
      // next one is still read.
      if (output.Failed()) break;
      printer.CalculateFile(path.c_str());
    }
  } else if (!commandLine.arguments.empty()) {
    for (const std::string& text : commandLine.arguments) {
      if (output.Failed()) break;
      printer.Calculate(text);
    }
  } else if (isatty(STDIN_FILENO)) {
    printer.CalculateInteractively();
  } else {
    printer.CalculateFile("-");
  }
  return printer.ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv, error);
  if (!commandLine) {
    std::fprintf(stderr, "reckoner-calc: %s\nTry 'reckoner-calc --help' for more information.\n", error.c_str());
    return 2;
  }
  StandardOutput output;
  int status = Run(*commandLine, output);
  // Buffered lines may meet their first write error only here, so the status is settled after
  // closing, and a failure replaces even a 0 with 2.
  return output.Close() ? status : 2;
}
