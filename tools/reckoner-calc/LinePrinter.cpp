/*
 * Sends texts from arguments, files or a prompt through CalculateLine and prints what comes back.
 * Calculate is the step that all sources share; it chooses the stream and raises the exit status
 * by the kind of line. Lines wait in the buffer of StandardOutput while messages go straight to
 * standard error, so the output is flushed before each message to keep the two in order. A failed
 * flush ends the work without the message.
 */
#include "tools/reckoner-calc/LinePrinter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <editline/readline.h>
#include <string>
#include <unistd.h>

#include "inputbox/DroppedFileReader.h"
#include "platform/exceptions/CException.h"
#include "resources/StringTable.h"
#include "window/CalculationLine.h"

namespace {

// The framework's refusal of an over-long text, with its limit filled in.
std::string TooLongMessage() {
  std::string message = resources::FindString(resources::IDS_MAX_CHARS);
  // The string has to contain "%1": replace throws std::out_of_range when find gives npos.
  message.replace(message.find("%1"), 2, std::to_string(kMaxExpressionLength));
  return message;
}

const char* FileName(const char* path) { return std::string_view(path) == "-" ? "standard input" : path; }

}  // namespace

LinePrinter::LinePrinter(const CommandLine& options, StandardOutput& output) : m_options(options), m_output(output) {}

// The status never goes down: an error line after an unreadable file leaves the 2 standing.
void LinePrinter::RaiseExitStatus(int status) { m_nExitStatus = std::max(m_nExitStatus, status); }

void LinePrinter::Calculate(std::string_view text) {
  CalculationLine line = CalculateLine(text, m_options.decimalSeparator, m_options.angleMode, m_options.outputMode);
  switch (line.kind) {
    case CalculationLine::Kind::Nothing:
      return;
    case CalculationLine::Kind::TooLong:
      if (!m_output.Flush()) return;
      std::fprintf(stderr, "%s\n", TooLongMessage().c_str());
      RaiseExitStatus(1);
      return;
    case CalculationLine::Kind::Error:
      RaiseExitStatus(1);
      break;
    case CalculationLine::Kind::Comment:
    case CalculationLine::Kind::Result:
      break;
  }
  line.line += '\n';
  m_output.Write(line.line);
}

void LinePrinter::CalculateFile(const char* path) {
  bool isStandardInput = std::string_view(path) == "-";
  CStdioFile standardInput(STDIN_FILENO);
  CStdioFile namedFile;
  // A named pipe is read as any command reads it: from the writer that comes to its end.
  if (!isStandardInput &&
      !namedFile.Open(path, CStdioFile::modeRead | CStdioFile::typeText | CStdioFile::waitForWriter)) {
    // Saved at once, since the flush and the printing below may change errno.
    int reason = errno;
    if (!m_output.Flush()) return;
    std::fprintf(stderr, "%s: %s: %s\n", resources::FindString(145), path, std::strerror(reason));
    RaiseExitStatus(2);
    return;
  }
  CStdioFile& file = isStandardInput ? standardInput : namedFile;
  // Whatever is calculated shows before the program waits for more input; once it cannot be
  // shown, there is no use in reading on.
  file.SetBeforeRead([this] { return m_output.Flush(); });
  DroppedFileReader reader(file);
  std::string text;
  try {
    while (!m_output.Failed() && reader.NextText(text)) Calculate(text);
  } catch (const CFileException& error) {
    if (!m_output.Flush()) return;
    std::fprintf(stderr, "%s Reading %s failed: %s\n", resources::FindString(resources::IDS_INTERNAL_ERROR),
                 FileName(path), std::strerror(error.m_lOsError));
    RaiseExitStatus(2);
  }
}

void LinePrinter::CalculateInteractively() {
  // The flush shows the last result before the next prompt, and its failure ends the loop.
  while (m_output.Flush()) {
    char* typed = readline("> ");
    // readline gives null at the end of the input; an empty line is an empty string and only
    // brings the next prompt.
    if (typed == nullptr) break;
    std::string_view text = typed;
    if (!text.empty()) add_history(typed);
    Calculate(text);
    // text is a view into this memory, so it is freed only after Calculate has returned.
    std::free(typed);
  }
}
