/*
 * Lines go to stderr at once, or wait in memory while holding is on.
 */
#include "platform/core/ErrorOutput.h"

#include <cstdio>
#include <vector>

namespace platform {
namespace {

bool g_holding = false;
std::vector<std::string> g_held;

void Write(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
  // Flushed so that each line is out before the call returns.
  std::fflush(stderr);
}

}  // namespace

void WriteErrorLine(const std::string& line) {
  if (g_holding) {
    g_held.push_back(line);
    return;
  }
  Write(line);
}

void HoldErrorLines() { g_holding = true; }

void ReleaseErrorLines() {
  g_holding = false;
  for (const std::string& line : g_held) Write(line);
  // Emptied so that a later release does not write these lines again.
  g_held.clear();
}

}  // namespace platform
