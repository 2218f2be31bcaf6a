/*
 * Runs the calculator with the terminal as its screen, keyboard and clipboard. RunTerminal takes
 * the screen, builds the loop, measurer and help viewer, hands them to RunReckoner as services,
 * and gives the terminal back when that returns. The services point at locals of RunTerminal, so
 * they hold only for the length of that call.
 */
#include "frontends/terminal/TerminalFrontEnd.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/RunReckoner.h"
#include "frontends/terminal/TerminalLoop.h"
#include "frontends/terminal/clipboard/Osc52.h"
#include "frontends/terminal/help/HelpWindow.h"
#include "frontends/terminal/screen/ScreenWriter.h"
#include "frontends/terminal/screen/TerminalBackground.h"
#include "frontends/terminal/session/TerminalSession.h"
#include "frontends/terminal/text/DisplayText.h"
#include "platform/core/ErrorOutput.h"
#include "platform/core/WindowSystem.h"

namespace terminal {
namespace {

// The help viewer that WinHelp opens: the front end's help window.
class TerminalHelpViewer final : public HelpViewer {
 public:
  TerminalHelpViewer(HelpWindow& window, TerminalLoop& input) : m_window(window), m_input(input) {}
  bool ShowTopic(HWND, const std::string&, const HelpTopic& topic) override {
    m_window.Open(topic.title, topic.text);
    // The help window belongs to the front end, and TerminalLoop::Draw skips a frame when neither
    // its own dirty mark nor the window system's change count calls for one.
    m_input.Invalidate();
    return true;
  }
  void Close() override {
    m_window.Close();
    m_input.Invalidate();
  }

 private:
  HelpWindow& m_window;
  TerminalLoop& m_input;
};

}  // namespace

int RunTerminal(const char* programPath, const std::vector<std::string>& files) {
  TerminalSession session;
  ScreenWriter writer;
  if (!writer.IsOpen()) {
    // The screen was not taken and no modes were entered, so restoring the session is all there is
    // to undo before the message.
    session.Restore();
    const char* type = std::getenv("TERM");
    std::fprintf(stderr, "reckoner: cannot draw on a terminal of type %s\n", type && *type ? type : "(none)");
    return 2;
  }
  session.ScreenTaken(true);
  // Error lines are held until the terminal has been restored at the end; printed in between, they
  // would land in the drawn window.
  platform::HoldErrorLines();
  // Until the terminal answers, if it does, the environment's word on the background counts.
  const char* colors = std::getenv("COLORFGBG");
  if (std::optional<Palette> palette = PaletteFromColorFgBg(colors ? colors : "")) writer.SetPalette(*palette);
  writer.Send(TerminalSession::kEnterModes);
  session.ModesEntered();
  writer.Send(TerminalSession::kStartQueries);

  // Measurer and help window share the writer's character set, so that widths are reckoned for the
  // characters that get drawn.
  TerminalTextMeasurer measurer(writer.GetCharset());
  HelpWindow help(writer.GetCharset());
  TerminalLoop input(session, writer, help, {.backspaceSendsControlH = writer.BackspaceSendsControlH()});
  TerminalHelpViewer viewer(help, input);

  FrontEndServices services;
  services.input = &input;
  services.metrics = TerminalMetrics(writer.Size());
  services.measurer = &measurer;
  services.helpViewer = &viewer;
  // An empty text too: other programs must not go on pasting what was there before.
  services.clipboardListener = [&writer](const std::string& text) { writer.Send(ClipboardSequence(text)); };
  services.filesAtStart = files;

  // A long drop shows its list growing.
  platform::WindowSystem& windows = platform::WindowSystem::the();
  windows.SetWorkingHook([&input] { input.DrawDuringWork(); }, TerminalLoop::kLongWorkFrame);
  // The program sees its own name as the sole argument, with the null that ends an argv; the files
  // travel in the services instead.
  char* arguments[] = {const_cast<char*>(programPath), nullptr};
  int code = RunReckoner(1, arguments, services);
  // The hook refers to `input`, a local, so it must be gone before this function returns.
  windows.SetWorkingHook(nullptr, {});

  // Undoes the start in order: modes first, then the screen, then the session, and only then the
  // held error lines.
  session.LeaveModes();
  writer.Close();
  session.ScreenTaken(false);
  session.Restore();
  platform::ReleaseErrorLines();
  return code;
}

}  // namespace terminal
