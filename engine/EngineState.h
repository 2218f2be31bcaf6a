#pragma once

// The state of one calculation, shared by the engine's routines. The engine is not re-entrant.
#include <cstdint>

#include "engine/Engine.h"
#include "engine/ExprNode.h"

// The expression text, the end marker and the terminator.
inline constexpr int kWorkTextSize = kMaxExpressionLength + 2;

extern char WorkText[kWorkTextSize];   // working copy of the expression
extern double AngleFactor;             // a half turn in the current angle unit
extern CalcError ErrorCode;            // the error of the current calculation
extern ExprNode* CurrentTree;          // the tree of the current calculation
extern std::uint8_t NestingDepth;      // sum levels of the grammar now open
extern std::uint16_t ScanPosition;     // next character of WorkText to read, counted from 1
extern bool OverflowFlag;              // a value met in the evaluation was not finite

// The character at ScanPosition; the terminator once the scan has passed the end marker.
inline char CurrentCharacter() {
  return ScanPosition >= 1 && ScanPosition <= kWorkTextSize ? WorkText[ScanPosition - 1] : '\0';
}

// The engine's pi, 3.14159265359: the radians angle factor and the constant PI.
inline constexpr double kEnginePi = 3.14159265359;
// The double nearest to 1 / 3.14159265359.
inline constexpr double kReciprocalEnginePi = 0.3183098861837697;
