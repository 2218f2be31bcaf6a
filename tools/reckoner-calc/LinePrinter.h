#pragma once

// Calculates typed texts as the calculator window does and prints each results-list line,
// keeping the exit status: 0 all results or comments, 1 an error line or a refused text,
// 2 a file that could not be read.
#include <cstdio>
#include <string_view>

#include "tools/reckoner-calc/CommandLine.h"

class LinePrinter {
 public:
  explicit LinePrinter(const CommandLine& options);
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;
  ~LinePrinter();

  void Calculate(std::string_view text);
  // Every line of a file, "-" being standard input.
  void CalculateFile(const char* path);
  // Lines typed at a prompt, with line editing and history.
  void CalculateInteractively();

  void Flush();
  int ExitStatus() const { return m_nExitStatus; }

 private:
  void RaiseExitStatus(int status);

  const CommandLine& m_options;
  int m_nExitStatus = 0;
};
