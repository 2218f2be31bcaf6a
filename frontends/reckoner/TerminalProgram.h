#pragma once

namespace reckoner {

// The program in the terminal on standard input and output, which must be a terminal. Returns
// the program's exit code, or 2 after a message when the terminal cannot be drawn on.
int RunInTerminal(const char* programPath);

}  // namespace reckoner
