#pragma once

// The result text of a calculation, in one of the four output formats.
#include <cstdint>

// Writes `value` for `outputMode` into `text` (room for 34 characters). Hexadecimal and binary
// output of a value outside the signed 32-bit range records code 14 and writes the empty text.
void FormatResult(char* text, double value, std::int16_t outputMode);
void FormatHex(char* text, std::int32_t n);
void FormatBinary(char* text, std::int32_t n);
