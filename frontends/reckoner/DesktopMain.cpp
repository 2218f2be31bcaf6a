// reckoner-desktop: the calculator window on the desktop, started by reckoner.
#include <clocale>

#include "frontends/desktop/DesktopFrontEnd.h"

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  return desktop::RunDesktop(argc, argv);
}
