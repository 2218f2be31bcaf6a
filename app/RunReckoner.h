#pragma once

#include <string>
#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/gdi/Pictures.h"
#include "platform/base/DeviceMetrics.h"
#include "platform/input/InputSource.h"
#include "platform/help/WinHelp.h"

// What a front end hands the program: where its input comes from, the device it draws on, and the
// desktop services behind the clipboard and the help viewer. Everything but `input` may be left
// out; the defaults describe a terminal of 80 x 25 cells without clipboard or help.
struct FrontEndServices {
  platform::InputSource* input = nullptr;
  platform::DeviceMetrics metrics;
  const platform::TextMeasurer* measurer = nullptr;  // nullptr measures in cells
  HelpViewer* helpViewer = nullptr;
  ClipboardListener clipboardListener;  // told every text the program puts on the clipboard
  DesktopClipboardProvider clipboardProvider;  // asked for the desktop's text before a paste
  // The program takes its names (settings file, help file) from this executable; empty for the
  // running one.
  std::string executablePath;
  // Files the user named on the command line: dropped on the expression box, all together and in
  // this order, as soon as the window takes a drop.
  std::vector<std::string> filesAtStart;
};

// The program's icon, which a desktop shows for its windows and in its icon theme.
HICON ReckonerIcon();

// The whole program: the application object through the framework's start-up, the calculator
// window and the end. Returns the exit code, 0 after a normal close.
int RunReckoner(int argc, char* argv[], const FrontEndServices& services);
