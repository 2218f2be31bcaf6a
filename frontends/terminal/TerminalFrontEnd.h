#pragma once

#include <string>
#include <vector>

namespace terminal {

// The calculator window in the terminal on standard input and output, which must be a terminal:
// runs the whole program, as the running executable, with `files` calculated into it at start,
// and returns its exit code; 2, with a message on standard error, when the terminal cannot be
// drawn on.
int RunTerminal(const char* programPath, const std::vector<std::string>& files);

}  // namespace terminal
