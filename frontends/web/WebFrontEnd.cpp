// The calculator window in a web page: the program compiled to WebAssembly, drawn by the page's
// script (site/reckoner-page.js) into elements, with the page's input fed back to the model.
#include <chrono>
#include <string>
#include <vector>

#include "app/RunReckoner.h"
#include "frontends/web/input/PageInput.h"
#include "frontends/web/page/PageBridge.h"
#include "frontends/web/storage/StoredFiles.h"
#include "platform/clipboard/ClipboardLineEnds.h"
#include "platform/core/WindowSystem.h"
#include "platform/profile/SettingsDirectory.h"

namespace web {
namespace {

// How often the page is shown while the program works without asking for input.
constexpr std::chrono::milliseconds kWorkFrame{50};

// Where the page keeps the program: its settings and help are those of this executable's name.
constexpr const char* kExecutablePath = "/reckoner/reckoner";

class PageHelpViewer final : public HelpViewer {
 public:
  bool ShowTopic(HWND, const std::string&, const HelpTopic& topic) override {
    PageShowHelp(topic.title, topic.text);
    return true;
  }
  void Close() override { PageCloseHelp(); }
};

}  // namespace

int RunPage() {
  PageSize size = PageMeasures();
  std::vector<StoredFiles> places;
  places.emplace_back(SettingsDirectory());
  places.emplace_back(StateDirectory());
  PageInput input(std::move(places));
  PageTextMeasurer measurer;
  PageHelpViewer help;

  FrontEndServices services;
  services.input = &input;
  services.metrics = PageMetrics({size.width, size.height});
  services.measurer = &measurer;
  services.helpViewer = &help;
  services.clipboardListener = [](const std::string& text) { PageCopy(platform::TextWithLineFeeds(text)); };
  services.executablePath = kExecutablePath;

  platform::WindowSystem& windows = platform::WindowSystem::the();
  windows.SetWorkingHook([&input] { input.ShowWork(); }, kWorkFrame);
  char program[] = "reckoner";
  char* arguments[] = {program, nullptr};
  int code = RunReckoner(1, arguments, services);
  windows.SetWorkingHook(nullptr, kWorkFrame);
  input.Flush();
  PageEnded(code);
  return code;
}

}  // namespace web

int main() { return web::RunPage(); }
