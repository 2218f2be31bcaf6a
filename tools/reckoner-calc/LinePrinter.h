#pragma once

// Calculates typed texts as the calculator window does and prints each results-list line,
// keeping the exit status: 0 all results or comments, 1 an error line or a refused text,
// 2 a file that could not be opened or read. Once the output has failed, nothing more is read.
#include <string_view>

#include "tools/reckoner-calc/CommandLine.h"
#include "tools/reckoner-calc/StandardOutput.h"

class LinePrinter {
 public:
  LinePrinter(const CommandLine& options, StandardOutput& output);
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  void Calculate(std::string_view text);
  // Every line of a file, "-" being standard input.
  void CalculateFile(const char* path);
  // Lines typed at a prompt, with line editing and history.
  void CalculateInteractively();

  int ExitStatus() const { return m_nExitStatus; }

 private:
  void RaiseExitStatus(int status);

  const CommandLine& m_options;
  StandardOutput& m_output;
  int m_nExitStatus = 0;
};
