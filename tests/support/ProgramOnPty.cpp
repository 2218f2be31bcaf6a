/*
 * Runs a program as the child of a new pseudo-terminal and lets a test read its output, type to
 * it, resize it and wait for its end. The constructor forks and starts the program; after that,
 * what it writes goes through ReadSome into one growing buffer, which the waiting methods search
 * or measure. Output is read only while one of these methods runs. The wait status is kept once
 * the child has been collected, and from then on no signal is sent to its pid.
 */
#include "tests/support/ProgramOnPty.h"
#include "tests/support/ScratchPlaces.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

namespace test {

using Clock = std::chrono::steady_clock;

ProgramOnPty::ProgramOnPty(std::vector<std::string> command, Options options) {
  // Read before the fork: the child keeps only these of the caller's environment.
  std::vector<std::pair<std::string, std::string>> places;
  for (const auto& [name, folder] : kPlaceVariables) {
    // A variable the caller has not set stays unset in the child, rather than becoming empty.
    if (const char* value = std::getenv(name)) places.emplace_back(name, value);
  }
  winsize size{options.rows, options.columns, 0, 0};
  // Both processes go on from here: the child sees 0, while the parent gets the child's pid, or -1
  // on failure, which Started reports.
  m_pid = ::forkpty(&m_master, nullptr, nullptr, &size);
  if (m_pid != 0) return;
  ::clearenv();
  ::setenv("PATH", "/usr/bin:/bin", 1);
  ::setenv("TERM", options.term.c_str(), 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  for (const auto& [name, value] : places) ::setenv(name.c_str(), value.c_str(), 1);
  // execv wants a null-terminated array of writable strings. The pointers lead into `command`,
  // which lives until the program replaces this process. PATH is not searched, so the first word
  // must be a path; if the start fails, _exit ends the child without running the test's own exit
  // handlers.
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  ::execv(arguments[0], arguments.data());
  ::_exit(127);
}

ProgramOnPty::~ProgramOnPty() {
  if (m_pid > 0 && !m_status) {
    ::kill(m_pid, SIGTERM);
    // Wait also reads the output, so a program blocked on a full pty can still finish. SIGKILL
    // cannot be caught, so the wait after it needs no limit.
    if (!Wait(std::chrono::seconds(5))) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  if (m_master >= 0) ::close(m_master);
}

bool ProgramOnPty::ReadSome(int timeoutMilliseconds) {
  pollfd ready{m_master, POLLIN, 0};
  // False covers a timeout, an error and the program's end alike; callers that must tell them
  // apart use Wait.
  if (::poll(&ready, 1, timeoutMilliseconds) <= 0) return false;
  char buffer[4096];
  ssize_t count = ::read(m_master, buffer, sizeof buffer);
  if (count <= 0) return false;
  m_output.append(buffer, static_cast<std::size_t>(count));
  return true;
}

bool ProgramOnPty::Shows(std::string_view marker, std::chrono::milliseconds limit) {
  // Older output does not count, except a marker that is just at its end or begins there. With 100
  // bytes read and a marker of 5, the search starts at byte 95.
  std::size_t from = m_output.size() > marker.size() ? m_output.size() - marker.size() : 0;
  for (auto end = Clock::now() + limit; m_output.find(marker, from) == std::string::npos;) {
    if (Clock::now() >= end) return false;
    ReadSome(20);
  }
  return true;
}

std::size_t ProgramOnPty::ReadUntil(std::string_view marker, std::chrono::milliseconds limit) {
  std::size_t before = m_output.size();
  return Shows(marker, limit) ? m_output.size() - before : 0;
}

std::size_t ProgramOnPty::Drain(std::chrono::milliseconds quiet) {
  std::size_t before = m_output.size();
  while (ReadSome(static_cast<int>(quiet.count()))) {
  }
  return m_output.size() - before;
}

void ProgramOnPty::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // The terminal may take only part of the bytes, so the rest is offered again; an error drops
    // what is left.
    ssize_t written = ::write(m_master, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ProgramOnPty::Signal(int signal) {
  if (m_pid > 0 && !m_status) ::kill(m_pid, signal);
}

void ProgramOnPty::Resize(unsigned short columns, unsigned short rows) {
  winsize size{rows, columns, 0, 0};
  ::ioctl(m_master, TIOCSWINSZ, &size);
}

std::optional<int> ProgramOnPty::Wait(std::chrono::milliseconds limit) {
  // A child can be collected only once, so later calls give the stored status.
  if (m_status || m_pid <= 0) return m_status;
  for (auto end = Clock::now() + limit;;) {
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_status = status;
      return m_status;
    }
    if (Clock::now() >= end) return std::nullopt;
    // The program's last output must not fill the pty and hold it up. Its end closes the pty,
    // which wakes the wait at once.
    ReadSome(5);
  }
}

std::string ProgramOnPty::StatusField(std::string_view name) const {
  std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The colon must follow the name directly, so that "Sig" does not match "SigBlk".
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':') {
      std::size_t start = line.find_first_not_of(" \t", name.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  }
  return "";
}

bool ProgramOnPty::AwaitOwnCode(std::chrono::milliseconds limit) const {
  // The masks in /proc are hexadecimal, with signal n at bit n - 1: SIGTERM is 15, so its bit is
  // 0x4000. A field that cannot be read counts as 0.
  constexpr unsigned long long kTerm = 1ull << (SIGTERM - 1);
  for (auto end = Clock::now() + limit; Clock::now() < end;) {
    unsigned long long blocked = std::strtoull(StatusField("SigBlk").c_str(), nullptr, 16);
    unsigned long long caught = std::strtoull(StatusField("SigCgt").c_str(), nullptr, 16);
    if ((blocked | caught) & kTerm) return true;
  }
  return false;
}

}  // namespace test
