#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A program on a pseudo-terminal of its own, as a terminal runs it: the pty is its controlling
// terminal, so a change of size reaches it as SIGWINCH. The terminal answers nothing unless told
// to (Write). It finds HOME and every XDG folder where the caller's environment has them: make a
// ScratchPlaces before, so that they are the program's own.
class ProgramOnPty {
 public:
  struct Options {
    std::string term = "xterm-256color";
    unsigned short columns = 80;
    unsigned short rows = 24;
  };

  ProgramOnPty(std::vector<std::string> command, Options options);
  explicit ProgramOnPty(std::vector<std::string> command) : ProgramOnPty(std::move(command), Options{}) {}
  // Ends a program still running: SIGTERM, then SIGKILL after a while.
  ~ProgramOnPty();
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  pid_t Pid() const { return m_pid; }
  bool Started() const { return m_pid > 0 && m_master >= 0; }

  // Reads until `marker` has come, through pauses of the output, for at most `limit`.
  bool Shows(std::string_view marker, std::chrono::milliseconds limit);
  // The same; the bytes read meanwhile, 0 when the marker did not come.
  std::size_t ReadUntil(std::string_view marker, std::chrono::milliseconds limit);
  // Reads until nothing has come for `quiet`; the bytes read.
  std::size_t Drain(std::chrono::milliseconds quiet);
  // Everything the program wrote so far and was read.
  const std::string& Output() const { return m_output; }
  void Write(std::string_view bytes);
  void Signal(int signal);
  // The terminal's new size, told as the kernel tells it (TIOCSWINSZ and SIGWINCH).
  void Resize(unsigned short columns, unsigned short rows);

  // Waits for the program's end, for at most `limit`, reading what it writes meanwhile: its wait
  // status, nothing if it is still running.
  std::optional<int> Wait(std::chrono::milliseconds limit);

  // From /proc: a field of the program's status ("VmRSS", "SigBlk"), as its text.
  std::string StatusField(std::string_view name) const;
  // Once the program's own code has run: SIGTERM is then blocked or caught, not left to its
  // default action as before the program's first instruction. False after `limit`.
  bool AwaitOwnCode(std::chrono::milliseconds limit) const;

 private:
  bool ReadSome(int timeoutMilliseconds);

  int m_master = -1;
  pid_t m_pid = -1;
  std::optional<int> m_status;
  std::string m_output;
};

}  // namespace test
