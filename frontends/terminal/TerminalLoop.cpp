#include "frontends/terminal/TerminalLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/terminal/input/PasteEvents.h"
#include "frontends/terminal/render/ScreenRenderer.h"
#include "frontends/terminal/screen/TerminalBackground.h"
#include "frontends/terminal/screen/TerminalSize.h"
#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowSystem.h"
#include "platform/text/LineWrapper.h"
#include "platform/view/DropPoint.h"
#include "platform/view/WindowsOnScreen.h"

namespace terminal {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A second click makes a double click within this time, in the same row and at most a column
// away.
constexpr auto kDoubleClickTime = 500ms;
constexpr SIZE kDoubleClickArea{2, 0};
// After SIGTERM or SIGHUP: close requests until the program has ended, at most this many (a
// question may stand in the way of the first).
constexpr int kMostCloseRequests = 8;

// Instead of a window cut off, the size it needs, wrapped to the terminal's width.
void DrawTooSmall(CellGrid& grid, SIZE needed) {
  std::string message = "Reckoner needs a terminal of " + std::to_string(needed.cx) + " x " +
                        std::to_string(needed.cy) + " cells; this one has " + std::to_string(grid.Width()) + " x " +
                        std::to_string(grid.Height()) + ".";
  auto measure = [&grid](std::string_view text) { return DisplayWidth(text, grid.GetCharset()); };
  int row = 0;
  for (const platform::TextLine& line : platform::WrapLines(message, grid.Width(), measure))
    grid.Text({0, row++}, std::string_view(message).substr(line.start, line.length), Tone::Desktop, grid.Bounds());
}

}  // namespace

platform::DeviceMetrics TerminalMetrics(SIZE screen) {
  platform::DeviceMetrics metrics;
  metrics.screen = screen;
  metrics.bitmapPixelsPerUnit = {5, 8};
  return metrics;
}

TerminalLoop::TerminalLoop(TerminalSession& session, ScreenWriter& writer, HelpWindow& help,
                             InputDecoder::Options options)
    : m_session(session),
      m_writer(writer),
      m_help(help),
      m_decoder(options),
      m_clicks(kDoubleClickTime, kDoubleClickArea),
      m_screen(writer.Size()) {}

std::optional<platform::InputEvent> TerminalLoop::NextEvent() {
  while (m_events.empty()) {
    if (m_closeRequests == kMostCloseRequests) return std::nullopt;
    if (m_closeRequests >= 0) return CloseRequest();
    if (m_placeOnScreen && platform::view::NeededScreen() != SIZE{}) {
      // The model has its windows on the present screen; those partly outside come back whole.
      m_placeOnScreen = false;
      for (const platform::WindowMove& move : platform::view::MovesOntoScreen(m_screen)) Pass(move);
      continue;
    }
    if (m_awaitingAnswers) {
      // What came meanwhile, a close request with it, is taken before the first frame.
      AwaitStartAnswers();
      continue;
    }
    Draw();
    Wait();
  }
  platform::InputEvent event = m_events.front();
  m_events.pop_front();
  return event;
}

void TerminalLoop::Draw() {
  if (m_terminalGone) return;
  std::uint64_t changes = platform::WindowSystem::the().ChangeCount();
  if (!m_dirty && changes == m_drawnChanges) return;
  CellGrid grid(m_screen.cx, m_screen.cy, m_writer.GetCharset());
  SIZE needed = platform::view::NeededScreen();
  if (needed.cx > m_screen.cx || needed.cy > m_screen.cy) {
    DrawTooSmall(grid, needed);
  } else if (m_help.IsActive()) {
    DrawScreen(grid);
    m_help.Draw(grid);
    grid.cursor.reset();
  } else {
    m_help.Draw(grid);
    DrawScreen(grid);
  }
  m_writer.Write(grid);
  m_drawnChanges = changes;
  m_dirty = false;
}

std::optional<platform::InputEvent> TerminalLoop::ReadyEvent() {
  if (m_events.empty()) Receive(0, m_lastReceived);
  if (m_events.empty()) {
    // The last request is left to NextEvent, which ends the input after it.
    if (m_closeRequests >= 0 && m_closeRequests + 1 < kMostCloseRequests) return CloseRequest();
    return std::nullopt;
  }
  platform::InputEvent event = m_events.front();
  m_events.pop_front();
  return event;
}

std::optional<platform::InputEvent> TerminalLoop::CloseRequest() {
  ++m_closeRequests;
  m_help.Close();
  return platform::FrameCommand{SC_CLOSE, true};
}

// The first frame waits for the terminal's answers to the start-up questions, to be drawn in the
// colours that suit it; a terminal that says nothing holds it up no longer than the decoder waits
// for the end of a sequence. An answer that comes later still changes the colours.
void TerminalLoop::AwaitStartAnswers() {
  auto deadline = Clock::now() + std::chrono::milliseconds(InputDecoder::kEscapeDelay);
  while (m_awaitingAnswers && !m_terminalGone && m_closeRequests < 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    Receive(static_cast<int>(left), Clock::now());
  }
  m_awaitingAnswers = false;
}

void TerminalLoop::Wait() { Receive(m_decoder.WaitLimit().value_or(-1), Clock::now()); }

void TerminalLoop::Receive(int timeout, Clock::time_point quietSince) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {m_session.Descriptor(), POLLIN, 0}};
  bool settling = m_decoder.WaitLimit().has_value();
  int ready = ::poll(watched, m_terminalGone ? 0 : 2, timeout);
  if (ready < 0 && errno != EINTR) m_terminalGone = true;
  m_lastReceived = Clock::now();
  if (settling && !(watched[0].revents & POLLIN)) {
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastReceived - quietSince).count();
    m_decoder.Timeout(static_cast<int>(waited));
  }
  if (watched[1].revents & POLLIN) {
    TerminalSession::Notices notices = m_session.TakeNotices();
    if (notices.resumed) Resumed();
    if (notices.resized) Resized();
    if (notices.closeRequested && m_closeRequests < 0) m_closeRequests = 0;
  }
  if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadTerminal();
  while (std::optional<DecodedInput> input = m_decoder.Next()) Take(*input);
  if (m_terminalGone && m_closeRequests < 0) m_closeRequests = 0;
}

void TerminalLoop::ReadTerminal() {
  char buffer[4096];
  ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    // The terminal has gone: the program closes as if asked to.
    m_terminalGone = true;
    return;
  }
  m_decoder.Add(std::string_view(buffer, static_cast<std::size_t>(count)));
}

void TerminalLoop::Take(const DecodedInput& input) {
  if (const auto* background = std::get_if<BackgroundColor>(&input)) {
    m_writer.SetPalette(PaletteForBackground(background->rgb));
    m_dirty = true;
    return;
  }
  if (std::holds_alternative<QueriesAnswered>(input)) {
    m_awaitingAnswers = false;
    return;
  }
  if (const auto* paste = std::get_if<PastedText>(&input)) {
    Paste(*paste);
    return;
  }
  platform::InputEvent event = std::get<platform::InputEvent>(input);
  if (auto* press = std::get_if<platform::MousePress>(&event)) *press = m_clicks.Count(*press, Clock::now());
  bool helpWasActive = m_help.IsActive();
  if (m_help.Handle(event, m_screen)) {
    m_dirty = true;
    return;
  }
  if (helpWasActive != m_help.IsActive()) m_dirty = true;
  if (const auto* press = std::get_if<platform::MousePress>(&event)) {
    if (m_help.IsOpen() && !m_help.IsActive() && PtInRect(m_help.Frame(m_screen), press->point) &&
        !platform::view::ProgramWindowAt(press->point)) {
      m_help.Activate();
      m_dirty = true;
      return;
    }
  }
  Pass(event);
}

void TerminalLoop::Pass(const platform::InputEvent& event) { m_events.push_back(event); }

// Pasted text is not for the help window.
void TerminalLoop::Paste(const PastedText& paste) {
  for (platform::InputEvent& event : PasteEvents(paste, platform::view::DropPoint)) {
    if (std::holds_alternative<platform::TextPaste>(event) && m_help.IsActive()) continue;
    Pass(event);
  }
}

// Back from a stop, the terminal shows what the shell left there, and may have another size.
void TerminalLoop::Resumed() {
  m_writer.Redraw();
  m_dirty = true;
  Resized();
}

void TerminalLoop::Resized() {
  SIZE size = TerminalSize(m_screen);
  if (size == m_screen) return;
  m_screen = size;
  m_writer.Resize(size);
  m_dirty = true;
  Pass(platform::ScreenChange{TerminalMetrics(size), nullptr});
  m_placeOnScreen = true;
}

}  // namespace terminal
