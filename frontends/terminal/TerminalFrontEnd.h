#pragma once

namespace terminal {

// The calculator window in the terminal on standard input and output, which must be a terminal:
// runs the whole program, as the running executable, and returns its exit code; 2, with a message
// on standard error, when the terminal cannot be drawn on.
int RunTerminal(const char* programPath);

}  // namespace terminal
