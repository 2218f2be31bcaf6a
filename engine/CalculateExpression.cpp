/*
 * Runs one calculation from text to result: the expression is copied into the shared WorkText,
 * stripped of white space, parsed into CurrentTree, evaluated and formatted. The stages report
 * failure through ErrorCode, and a failed stage keeps the later ones from running. All of this
 * lives in global state, so one calculation must finish before another starts.
 */
#include <cstring>

#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/Evaluate.h"
#include "engine/FloatingPointSettings.h"
#include "engine/FormatResult.h"
#include "engine/Grammar.h"
#include "engine/NormalizeInput.h"
#include "engine/NumericFunctions.h"

namespace {

void SetAngleFactor(std::int16_t angleMode) {
  switch (static_cast<AngleMode>(angleMode)) {
    case AngleMode::Degrees: AngleFactor = 180.0; break;
    case AngleMode::Radians: AngleFactor = kEnginePi; break;
    case AngleMode::Gradians: AngleFactor = 200.0; break;
    // Any other unit keeps the previous calculation's.
  }
}

// The calculation proper, between installing and restoring the floating-point settings.
void Calculate(char* resultText, const char* expression, std::int16_t angleMode, std::int16_t outputMode) {
  CurrentTree = nullptr;
  ErrorCode = CalcError::None;

  std::size_t length = strnlen(expression, kMaxExpressionLength + 1);
  if (length > kMaxExpressionLength) {
    ErrorCode = CalcError::InternalError;
    return;
  }
  // With 255 characters this fills 256 of WorkText's 257 bytes, leaving room for the end marker
  // that ParseExpression adds.
  std::memcpy(WorkText, expression, length + 1);
  NormalizeInput();
  if (ErrorCode != CalcError::None) return;

  // Must precede parsing, because the grammar already evaluates divisors, bases and exponents, and
  // these may contain angles.
  SetAngleFactor(angleMode);
  CurrentTree = ParseExpression();
  if (ErrorCode != CalcError::None) {
    // Code 13 can come with a complete tree, which has to be released here.
    FreeTree(CurrentTree);
    return;
  }

  // Only the final evaluation decides an overflow; the checks while parsing may have met one.
  OverflowFlag = false;
  double value = EvaluateTree(CurrentTree);
  if (!IsFiniteDouble(value) || OverflowFlag) {
    ClearFloatingPointFlags();
    ErrorCode = CalcError::FloatingPointOverflow;
  }
  FreeTree(CurrentTree);
  if (ErrorCode == CalcError::None) FormatResult(resultText, value, outputMode);
}

}  // namespace

CalcError CalculateExpression(char* resultText, const char* expression, std::int16_t angleMode,
                              std::int16_t outputMode) {
  FloatingPointSettings caller = InstallCalculationSettings();
  Calculate(resultText, expression, angleMode, outputMode);
  // Calculate's early returns also arrive here, so the caller gets its settings back after an
  // error too.
  RestoreCallerSettings(caller);
  return ErrorCode;
}
