#include "frontends/terminal/session/TerminalSession.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace terminal {
namespace {

// What the signal handlers may touch: plain values and descriptors, set up before they are
// installed.
struct SessionState {
  termios saved{};
  bool hasSaved = false;
  int pipe[2] = {-1, -1};
  std::atomic<bool> modesEntered = false;
  std::atomic<bool> screenTaken = false;
  std::atomic<bool> restored = true;
  std::atomic<bool> resized = false;
  std::atomic<bool> closeRequested = false;
  // The program's own settings of the terminal, raw, while the screen is taken.
  termios program{};
  std::atomic<bool> hasProgram = false;
  std::atomic<bool> leftForStop = false;
  std::atomic<bool> resumed = false;
};
SessionState g_state;

constexpr int kNoticeSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGINT};
constexpr int kCloseSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};
constexpr std::string_view kEnterScreen = "\x1B[?1049h";
constexpr std::string_view kLeaveScreen = "\x1B[0m\x1B[?25h\x1B[?1049l";
struct sigaction g_previous[64];

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Only async-signal-safe calls: the handlers use it too.
void RestoreTerminal() {
  if (g_state.restored.exchange(true)) return;
  if (g_state.modesEntered.exchange(false)) WriteRaw(TerminalSession::kLeaveModes);
  // The normal screen, the cursor shown, the attributes reset: what ncurses would have done.
  if (g_state.screenTaken.exchange(false)) WriteRaw(kLeaveScreen);
  if (g_state.hasSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_state.saved);
}

void OnNotice(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH)
    g_state.resized = true;
  else
    g_state.closeRequested = true;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(g_state.pipe[1], &byte, 1);
  errno = savedErrno;
}

// Job control. Stopped, the program leaves the shell the terminal as it was found: no mouse
// reports, no keyboard protocol, the normal screen and settings. Continued, it takes the terminal
// again, even after a SIGSTOP that gave it no chance to leave, for the shell may have changed the
// modes meanwhile (a shell turns bracketed paste off before it runs a command).
void LeaveForStop() {
  if (!g_state.screenTaken || g_state.restored) return;
  g_state.hasProgram = ::tcgetattr(STDIN_FILENO, &g_state.program) == 0;
  if (g_state.modesEntered) WriteRaw(TerminalSession::kLeaveModes);
  WriteRaw(kLeaveScreen);
  if (g_state.hasSaved) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_state.saved);
  g_state.leftForStop = true;
}

void TakeBackAfterStop() {
  bool left = g_state.leftForStop.exchange(false);
  if (!g_state.screenTaken || g_state.restored) return;
  if (g_state.hasProgram) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_state.program);
  WriteRaw(kEnterScreen);
  // Modes still set are undone first: the kitty protocol stacks what it is asked for.
  if (g_state.modesEntered && !left) WriteRaw(TerminalSession::kLeaveModes);
  if (g_state.modesEntered) WriteRaw(TerminalSession::kEnterModes);
  g_state.resumed = true;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(g_state.pipe[1], &byte, 1);
}

void OnStop(int);

void CatchStop() {
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &stop, nullptr);
}

// Stops the process as SIGTSTP does by default. In an orphaned process group the system refuses
// to stop it, and it goes on at once.
void StopAsByDefault() {
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  CatchStop();
}

void OnStop(int) {
  int savedErrno = errno;
  LeaveForStop();
  StopAsByDefault();
  // SIGCONT has taken the terminal back already, unless the stop was refused.
  if (g_state.leftForStop) TakeBackAfterStop();
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  TakeBackAfterStop();
  errno = savedErrno;
}

// Before ncurses starts, which would otherwise catch SIGTSTP itself, knowing nothing of the modes.
void CatchJobSignals() {
  for (int signal : kJobSignals) ::sigaction(signal, nullptr, &g_previous[signal]);
  CatchStop();
  struct sigaction resume {};
  resume.sa_handler = OnContinue;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &resume, nullptr);
}

void OnFatal(int signal) {
  RestoreTerminal();
  ::sigaction(signal, &g_previous[signal], nullptr);
  ::raise(signal);
}

void RestoreAtExit() { RestoreTerminal(); }

void MaskCloseSignals(int how) {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kCloseSignals) sigaddset(&signals, signal);
  ::sigprocmask(how, &signals, nullptr);
}

}  // namespace

void HoldCloseRequests() { MaskCloseSignals(SIG_BLOCK); }

void ReleaseCloseRequests() { MaskCloseSignals(SIG_UNBLOCK); }

TerminalSession::TerminalSession() {
  g_state.hasSaved = ::tcgetattr(STDIN_FILENO, &g_state.saved) == 0;
  if (g_state.pipe[0] < 0 && ::pipe2(g_state.pipe, O_NONBLOCK | O_CLOEXEC) != 0) g_state.pipe[0] = g_state.pipe[1] = -1;
  g_state.restored = false;
  g_state.modesEntered = false;
  static bool registered = false;
  if (!registered) {
    std::atexit(RestoreAtExit);
    registered = true;
  }

  struct sigaction notice {};
  notice.sa_handler = OnNotice;
  sigemptyset(&notice.sa_mask);
  notice.sa_flags = SA_RESTART;
  for (int signal : kNoticeSignals) ::sigaction(signal, &notice, &g_previous[signal]);
  // One that came before is told now.
  ReleaseCloseRequests();
  CatchJobSignals();

  struct sigaction fatal {};
  fatal.sa_handler = OnFatal;
  sigemptyset(&fatal.sa_mask);
  for (int signal : kFatalSignals) ::sigaction(signal, &fatal, &g_previous[signal]);
  ::signal(SIGPIPE, SIG_IGN);
}

TerminalSession::~TerminalSession() {
  Restore();
  // The program is closing already: a request from here on waits for the exit.
  HoldCloseRequests();
  for (int signal : kNoticeSignals) ::sigaction(signal, &g_previous[signal], nullptr);
  for (int signal : kFatalSignals) ::sigaction(signal, &g_previous[signal], nullptr);
  for (int signal : kJobSignals) ::sigaction(signal, &g_previous[signal], nullptr);
}


int TerminalSession::Descriptor() const { return g_state.pipe[0]; }

TerminalSession::Notices TerminalSession::TakeNotices() {
  char buffer[64];
  while (::read(g_state.pipe[0], buffer, sizeof buffer) > 0) {
  }
  return {g_state.resized.exchange(false), g_state.closeRequested.exchange(false), g_state.resumed.exchange(false)};
}

void TerminalSession::ModesEntered() {
  g_state.hasProgram = ::tcgetattr(STDIN_FILENO, &g_state.program) == 0;
  g_state.modesEntered = true;
}

void TerminalSession::LeaveModes() {
  if (g_state.modesEntered.exchange(false)) WriteRaw(kLeaveModes);
}

void TerminalSession::ScreenTaken(bool taken) { g_state.screenTaken = taken; }

void TerminalSession::Restore() { RestoreTerminal(); }

}  // namespace terminal
