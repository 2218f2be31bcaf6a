#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::int16_t outputMode = 0;
  std::int16_t angleMode = 0;
  char decimalSeparator = '.';
  bool readFiles = false;        // -f: the arguments are files, "-" standing for standard input
  std::vector<std::string> arguments;
  bool showHelp = false;
  bool showVersion = false;
};

// The parsed command line, or nullopt after writing the reason to `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);

extern const char* const kUsage;
