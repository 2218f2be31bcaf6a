#include "tools/reckoner-calc/LinePrinter.h"

#include <algorithm>
#include <cstdlib>
#include <editline/readline.h>
#include <unistd.h>

#include "inputbox/DroppedFileReader.h"
#include "platform/exceptions/CException.h"
#include "resources/StringTable.h"
#include "window/CalculationLine.h"

namespace {

// The framework's refusal of an over-long text, with its limit filled in.
std::string TooLongMessage() {
  std::string message = resources::FindString(resources::IDS_MAX_CHARS);
  message.replace(message.find("%1"), 2, std::to_string(kMaxExpressionLength));
  return message;
}

}  // namespace

LinePrinter::LinePrinter(const CommandLine& options) : m_options(options) {
  // Lines are written in blocks and flushed before every wait for input, so a pipe gets each
  // answer in time without a system call per line. The buffer outlives every write to stdout.
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
}

LinePrinter::~LinePrinter() { Flush(); }

void LinePrinter::Flush() { std::fflush(stdout); }

void LinePrinter::RaiseExitStatus(int status) { m_nExitStatus = std::max(m_nExitStatus, status); }

void LinePrinter::Calculate(std::string_view text) {
  CalculationLine line = CalculateLine(text, m_options.decimalSeparator, m_options.angleMode, m_options.outputMode);
  switch (line.kind) {
    case CalculationLine::Kind::Nothing:
      return;
    case CalculationLine::Kind::TooLong:
      Flush();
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
  std::fwrite(line.line.data(), 1, line.line.size(), stdout);
  std::fputc('\n', stdout);
}

void LinePrinter::CalculateFile(const char* path) {
  bool isStandardInput = std::string_view(path) == "-";
  CStdioFile standardInput(STDIN_FILENO);
  CStdioFile namedFile;
  if (!isStandardInput && !namedFile.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
    Flush();
    std::fprintf(stderr, "%s: %s\n", resources::FindString(145), path);
    RaiseExitStatus(2);
    return;
  }
  CStdioFile& file = isStandardInput ? standardInput : namedFile;
  // Whatever is calculated shows before the program waits for more input.
  file.SetBeforeRead([this] { Flush(); });
  DroppedFileReader reader(file);
  std::string text;
  try {
    while (reader.NextText(text)) Calculate(text);
  } catch (const CFileException&) {
    Flush();
    std::fprintf(stderr, "%s %s\n", resources::FindString(resources::IDS_INTERNAL_ERROR), path);
    RaiseExitStatus(2);
  }
}

void LinePrinter::CalculateInteractively() {
  for (;;) {
    Flush();
    char* typed = readline("> ");
    if (typed == nullptr) break;
    std::string_view text = typed;
    if (!text.empty()) add_history(typed);
    Calculate(text);
    std::free(typed);
  }
  Flush();
}
