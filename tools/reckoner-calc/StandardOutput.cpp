#include "tools/reckoner-calc/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

StandardOutput::StandardOutput() {
  // Lines are written in blocks, without a system call per line. The buffer outlives every write
  // to stdout.
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
}

bool StandardOutput::Check(bool succeeded) {
  if (succeeded || m_bFailed) return succeeded;
  int reason = errno;
  m_bFailed = true;
  std::fprintf(stderr, "reckoner-calc: write error: %s\n", std::strerror(reason));
  return false;
}

bool StandardOutput::Write(std::string_view text) {
  if (m_bFailed) return false;
  // A full buffer is written out inside fwrite: that is where most failures show.
  return Check(std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && !std::ferror(stdout));
}

bool StandardOutput::Flush() {
  if (m_bFailed) return false;
  // The line editor writes its prompt to stdout on its own; its failures count as ours.
  return Check(std::fflush(stdout) == 0 && !std::ferror(stdout));
}

bool StandardOutput::Close() {
  if (!Flush()) return false;
  // Closing a standard output that was closed from the start loses nothing when nothing was
  // written: a write would have failed first.
  return Check(std::fclose(stdout) == 0 || errno == EBADF);
}
