#pragma once

// The twelve functions: their names, the check their argument must pass and their value.
#include <string_view>

enum class ArgumentCheck {
  None,
  NotNegative,    // code 19
  Positive,       // code 20
  UnitInterval,   // code 24
  AngleRange,     // code 21, 22 or 23
  TangentAngle,   // the angle range, then code 17 at a pole
  Factorial,      // codes 19, 26, 27
};

struct FunctionInfo {
  std::string_view name;  // as the node holds it; the text matches it followed by "("
  ArgumentCheck check;
  double (*value)(double argument);
};

// The function named `name`, or nullptr.
const FunctionInfo* FindFunction(std::string_view name);
