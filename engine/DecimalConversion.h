#pragma once

// Text-to-double conversion that reads "." as the decimal point whatever the process's locale.
#include <cstddef>

// Converts the longest leading number of `text` to the nearest double (an infinity beyond the
// double range, zero or a denormal below it) and stores how many characters it read.
double ConvertDecimal(const char* text, std::size_t* charactersRead);
