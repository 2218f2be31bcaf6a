// reckoner-desktop: the calculator window on the desktop, started by reckoner.
#include <clocale>
#include <string>

#include "frontends/desktop/DesktopFrontEnd.h"
#include "frontends/reckoner/CommandLine.h"

// Help and version are answered before RunDesktop is entered. Otherwise it receives the arguments
// whole, with Qt's options, "--" and the files still among them, since the scan here takes nothing
// out.
int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  switch (reckoner::DesktopRequestOf(argc, argv)) {
    case reckoner::DesktopRequest::Help:
      return reckoner::WriteOut(reckoner::kDesktopUsage, "reckoner-desktop");
    case reckoner::DesktopRequest::Version:
      return reckoner::WriteOut(std::string("reckoner-desktop ") + RECKONER_VERSION + "\n", "reckoner-desktop");
    case reckoner::DesktopRequest::Window:
      break;
  }
  return desktop::RunDesktop(argc, argv);
}
