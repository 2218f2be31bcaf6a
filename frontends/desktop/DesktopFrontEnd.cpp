#include "frontends/desktop/DesktopFrontEnd.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunReckoner.h"
#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/help/HelpWindow.h"
#include "frontends/desktop/paint/Pictures.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/DisplayWatch.h"
#include "frontends/desktop/window/ScreenWatch.h"
#include "frontends/desktop/window/WaylandRelay.h"
#include "platform/clipboard/ClipboardLineEnds.h"
#include "platform/core/WindowSystem.h"
#include "platform/executable/ApplicationNames.h"
#include "platform/gdi/Pictures.h"

namespace desktop {
namespace {

// How often the windows are shown while the program works without asking for input.
constexpr std::chrono::milliseconds kWorkFrame{50};

bool DisplayNamed() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// SIGTERM and SIGHUP ask the program to close as Exit does; the handler only writes a byte,
// which the event loop reads.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

class CloseOnSignal {
 public:
  explicit CloseOnSignal(DesktopInput& input) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [&input] {
      char byte;
      [[maybe_unused]] ssize_t read = ::read(g_signalPipe[0], &byte, 1);
      input.AskToClose();
    });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
  }
  ~CloseOnSignal() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    m_notifier.reset();
    for (int& end : g_signalPipe) {
      if (end >= 0) ::close(end);
      end = -1;
    }
  }

 private:
  std::unique_ptr<QSocketNotifier> m_notifier;
};

std::optional<std::string> DesktopClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !data->hasText()) return std::string();
  return platform::ClipboardTextOf(data->text().toStdString());
}

}  // namespace

void KeepNumbersLocaleProof() {
  std::setlocale(LC_ALL, "C");
  // The characters of file names and of the desktop's text stay the user's.
  std::setlocale(LC_CTYPE, "");
}

int RunDesktop(int argc, char** argv) {
  if (!DisplayNamed()) {
    std::fputs("reckoner: no display to open the desktop window on (DISPLAY is not set)\n", stderr);
    return 2;
  }
  // Qt takes its own options (-platform, -style and their values) from the arguments before "--";
  // the words it leaves there, and every argument after "--", name files.
  int separator = static_cast<int>(std::find(argv + 1, argv + argc, std::string_view("--")) - argv);
  std::vector<char*> qtArguments(argv, argv + separator);
  qtArguments.push_back(nullptr);
  int qtArgc = separator;
  // Before Qt connects, and gone only after Qt is.
  std::unique_ptr<WaylandRelay> relay = WaylandRelay::Start();
  QApplication application(qtArgc, qtArguments.data());
  if (relay && !relay->TakenByQt()) relay.reset();
  std::vector<std::string> files;
  for (int i = 1; i < qtArgc; ++i) {
    std::string_view argument = qtArguments[i];
    if (argument == "-" || !argument.starts_with("-")) files.emplace_back(argument);
  }
  files.insert(files.end(), argv + std::min(separator + 1, argc), argv + argc);
  KeepNumbersLocaleProof();
  QApplication::setApplicationName(QStringLiteral("reckoner"));
  QGuiApplication::setDesktopFileName(QStringLiteral(RECKONER_APPLICATION_ID));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(DesktopIcon(ReckonerIcon()));

  DesktopInput input;
  ScreenWatch screen(input);
  HelpWindow help;
  CloseOnSignal closeOnSignal(input);
  DisplayWatch display([&input] { input.DisplayLost(); });
  if (relay) relay->Watch([&input] { input.DisplayLost(); });
  AccessibilityBridge accessibility(input.Windows(), input);
  input.SetAccessibility(&accessibility);

  FrontEndServices services;
  services.input = &input;
  services.metrics = screen.Metrics();
  services.measurer = screen.Measurer();
  services.helpViewer = &help;
  services.clipboardListener = [](const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(platform::TextWithLineFeeds(text)), QClipboard::Clipboard);
  };
  services.clipboardProvider = DesktopClipboardText;
  services.filesAtStart = std::move(files);
  platform::WindowSystem::the().SetWorkingHook([&input] { input.ShowWork(); }, kWorkFrame);
  // The desktop window is the reckoner program's, whichever executable draws it: its settings and
  // its help are those of the reckoner beside it.
  std::string self = ExecutablePath(argv[0]);
  services.executablePath = self.substr(0, self.rfind('/') + 1) + "reckoner";

  char* arguments[] = {argv[0], nullptr};
  int code = RunReckoner(1, arguments, services);

  platform::WindowSystem::the().SetWorkingHook(nullptr, kWorkFrame);
  input.SetAccessibility(nullptr);
  if (relay) relay->Watch(nullptr);
  if (input.HasLostDisplay()) {
    std::fputs("reckoner: the display went away; the window was closed and its settings saved\n", stderr);
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace desktop
