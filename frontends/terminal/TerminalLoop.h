#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "frontends/terminal/help/HelpWindow.h"
#include "frontends/terminal/input/ClickCounter.h"
#include "frontends/terminal/input/InputDecoder.h"
#include "frontends/terminal/screen/ScreenWriter.h"
#include "frontends/terminal/session/TerminalSession.h"
#include "platform/input/InputSource.h"

namespace terminal {

// The device the terminal is to the window system: a screen of its cells, where a cell is 4 x 8
// dialog units and shows 5 x 8 pixels of a picture, so that the About box's picture stays clear
// of its text.
platform::DeviceMetrics TerminalMetrics(SIZE screen);

// The input source of the terminal front end. Each time the program asks for input it draws what
// changed, then waits for the terminal: keys, mouse, pastes, resizes, and the signals that ask it
// to close. The help window takes the input meant for it.
class TerminalLoop final : public platform::InputSource {
 public:
  TerminalLoop(TerminalSession& session, ScreenWriter& writer, HelpWindow& help, InputDecoder::Options options);

  std::optional<platform::InputEvent> NextEvent() override;
  // During long work: what the terminal sent meanwhile, and a close request after SIGTERM or
  // SIGHUP, without waiting.
  std::optional<platform::InputEvent> ReadyEvent() override;
  // After SIGTERM or SIGHUP, or once the terminal has gone.
  bool EndRequested() const override { return m_closeRequests >= 0; }
  // During long work without input (the window system's working hook, every kLongWorkFrame):
  // the screen as it is now.
  void DrawDuringWork() { Draw(); }
  // The next frame is drawn even if the model did not change.
  void Invalidate() { m_dirty = true; }

  static constexpr std::chrono::milliseconds kLongWorkFrame{80};

 private:
  void Draw();
  void AwaitStartAnswers();
  void Wait();
  // Reads what the terminal and the session have for us, waiting at most `timeout` milliseconds
  // (-1: as long as it takes); the terminal has been quiet since `quietSince` unless it sends now.
  void Receive(int timeout, std::chrono::steady_clock::time_point quietSince);
  std::optional<platform::InputEvent> CloseRequest();
  void ReadTerminal();
  void Take(const DecodedInput& input);
  void Pass(const platform::InputEvent& event);
  void Paste(const PastedText& paste);
  void Resized();
  void Resumed();

  TerminalSession& m_session;
  ScreenWriter& m_writer;
  HelpWindow& m_help;
  InputDecoder m_decoder;
  ClickCounter m_clicks;
  std::deque<platform::InputEvent> m_events;
  SIZE m_screen;
  bool m_dirty = true;
  // Until the terminal has answered what the session asked at start, or the first frame's wait
  // for that is over.
  bool m_awaitingAnswers = true;
  // At start, for a position saved in a larger terminal, and after every resize: the terminal
  // places a window that fits it wholly on it, as a desktop's window manager does.
  bool m_placeOnScreen = true;
  std::uint64_t m_drawnChanges = 0;
  // Close requests sent after SIGTERM or SIGHUP; the input ends after a few more.
  int m_closeRequests = -1;
  bool m_terminalGone = false;
  std::chrono::steady_clock::time_point m_lastReceived;
};

}  // namespace terminal
