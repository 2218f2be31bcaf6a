#pragma once

#include <string_view>

namespace terminal {

// The terminal while the program has it. The session asks the terminal for the input forms the
// decoder reads (the mouse, bracketed paste, focus reports, modifyOtherKeys, the kitty keyboard
// protocol) and gives the terminal back as it found it on every way out: a normal end, exit(),
// a signal that ends the program, a crash. SIGWINCH, SIGTERM, SIGHUP and SIGINT (which the
// keyboard does not send in raw mode: only kill does) become notices that the input loop reads
// from Descriptor(). SIGTSTP gives the terminal back before the program stops, and SIGCONT takes
// it again, with a notice that the screen is to be drawn anew.
class TerminalSession {
 public:
  // The modes the program asks for, and what undoes them.
  static constexpr std::string_view kEnterModes =
      "\x1B[?1000h\x1B[?1002h\x1B[?1006h"  // mouse buttons and drags, in SGR form
      "\x1B[?2004h"                        // bracketed paste
      "\x1B[?1004h"                        // focus in and out
      "\x1B[>4;2m"                         // xterm's modifyOtherKeys
      "\x1B[>31u";                         // the kitty keyboard protocol: every key, its events and text
  static constexpr std::string_view kLeaveModes =
      "\x1B[<u\x1B[>4m\x1B[?1004l\x1B[?2004l\x1B[?1006l\x1B[?1002l\x1B[?1000l";

  // Asked once at start, after the modes: the background colour, which not every terminal
  // answers, then the device attributes, which every terminal answers last.
  static constexpr std::string_view kStartQueries =
      "\x1B]11;?\x1B\\"  // the background colour
      "\x1B[c";           // the primary device attributes

  struct Notices {
    bool resized = false;
    bool closeRequested = false;  // SIGTERM, SIGHUP or SIGINT
    bool resumed = false;         // SIGCONT: the terminal shows what the shell left on it
  };

  // Saves the terminal's settings and takes the signals. One session at a time.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Readable once a signal has come.
  int Descriptor() const;
  Notices TakeNotices();

  // From here on, leaving restores the input modes too.
  void ModesEntered();
  // Undoes them now, while the program's screen is still up: the kitty protocol keeps one set of
  // modes for each screen.
  void LeaveModes();
  // Whether ncurses holds the terminal, so that a crash has to leave its screen.
  void ScreenTaken(bool taken);
  // Gives the terminal back now; later calls do nothing.
  void Restore();
};

// From the program's first instruction until a session takes them, SIGTERM, SIGHUP and SIGINT are
// held back, so that a close request that comes before anything could save the settings is not
// lost to their default action: the session tells it as a notice once it has taken them. A program
// that hands over to another executable releases them first.
void HoldCloseRequests();
void ReleaseCloseRequests();

}  // namespace terminal
