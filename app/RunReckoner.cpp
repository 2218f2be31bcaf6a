#include "app/RunReckoner.h"

#include <optional>

#include "app/FilesAtStart.h"
#include "app/ReckonerApp.h"
#include "platform/core/WindowSystem.h"
#include "platform/resources/ResourceRegistry.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

int RunReckoner(int argc, char* argv[], const FrontEndServices& services) {
  // The framework starts the one application object there is; no other may have taken its place.
  if (AfxGetApp() != &theApp) return -1;
  platform::WindowSystem& windows = platform::WindowSystem::the();
  windows.Reset(services.metrics, services.measurer);
  // Lives at function scope because the window system is given a pointer to it; inside the if it
  // would be gone before AfxWinMain runs.
  std::optional<FilesAtStart> withFiles;
  platform::InputSource* input = services.input;
  if (input && !services.filesAtStart.empty()) input = &withFiles.emplace(*input, services.filesAtStart);
  windows.SetInputSource(input);
  SetHelpViewer(services.helpViewer);
  SetClipboardListener(services.clipboardListener);
  SetClipboardProvider(services.clipboardProvider);

  int code = services.executablePath.empty() ? AfxWinMain(argc, argv) : AfxWinMainAs(services.executablePath.c_str());

  SetClipboardProvider(nullptr);
  SetClipboardListener(nullptr);
  SetHelpViewer(nullptr);
  windows.SetInputSource(nullptr);
  return code;
}

HICON ReckonerIcon() {
  // A tool that only draws the icon may run before, or without, the application object that
  // registers the program's resources; registering them again changes nothing.
  platform::RegisterResources(resources::ProgramResources());
  return LoadIcon(IDI_CALCULATOR);
}
