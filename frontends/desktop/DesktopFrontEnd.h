#pragma once

namespace desktop {

// The calculator window on the desktop, in Qt widgets: runs the whole program, as the reckoner
// beside the running executable, with the files that `argv` names calculated into it at start,
// and returns its exit code; 2, with a message on standard error, when there is no display to
// open.
int RunDesktop(int argc, char** argv);

// Qt sets the C library's locale from the environment when it starts; the engine's numbers
// and the settings file are read and written in the "C" form whatever the user's locale is (the
// decimal separator the window shows comes from the user's numeric settings, read on their own).
void KeepNumbersLocaleProof();

}  // namespace desktop
