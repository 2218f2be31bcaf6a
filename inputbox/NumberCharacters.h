#pragma once

// The characters that can belong to a number as the user types it: decimal digits, both decimal
// points, the marks of hexadecimal and binary literals and the hexadecimal digits. Word moves in
// the expression box and the joiners of inserted results go by this rule. The letters A to F
// count, so the exponent "E" stays with its number, and so does the "AC" of ACOS.
constexpr bool IsNumberCharacter(char character) {
  return (character >= '0' && character <= '9') || character == '.' || character == ',' || character == '#' ||
         character == '$' || (character >= 'A' && character <= 'F') || (character >= 'a' && character <= 'f');
}
