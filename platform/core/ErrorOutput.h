#pragma once

#include <string>

namespace platform {

// A line for the program's error output, for a user who is not there to read a message box: at a
// close that a signal asked for, say. A front end whose screen is the terminal that error output
// goes to holds the lines while it draws there, and writes them once it has given the screen back,
// where they stay to be read.
void WriteErrorLine(const std::string& line);
void HoldErrorLines();
// Writes the lines held, in their order, and holds no more.
void ReleaseErrorLines();

}  // namespace platform
