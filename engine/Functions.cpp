/*
 * Maps function names to the routines that compute them, each paired with the check its argument
 * calls for. FindFunction only hands out the table entry; neither it nor the wrappers apply that
 * check. Angles are in the current unit, set by the shared AngleFactor.
 */
#include "engine/Functions.h"

#include <cmath>

#include "engine/EngineState.h"
#include "engine/NumericFunctions.h"
#include "engine/RoundedFunctions.h"

namespace {

// A quarter turn further on, rounded to double as SineOfAngle takes it.
double QuarterTurnOn(double v) { return static_cast<double>(v + Extended(0.5) * AngleFactor); }

double SquareRoot(double v) { return std::sqrt(v); }
double Square(double v) { return static_cast<double>(static_cast<Extended>(v) * v); }
double Sine(double v) { return SineOfAngle(v); }
double Cosine(double v) { return SineOfAngle(QuarterTurnOn(v)); }
// The cosine is already rounded to double before the division, so only the quotient itself is
// extended.
double Tangent(double v) {
  return static_cast<double>(static_cast<Extended>(SineOfAngle(v)) / SineOfAngle(QuarterTurnOn(v)));
}
double ArcSine(double v) { return ArcSineToAngle(v); }
// Uses acos(v) = asin(-v) plus a quarter turn: in degrees, 0.5 gives -30 + 90 = 60.
double ArcCosine(double v) { return static_cast<double>(ArcSineToAngle(-v) + Extended(0.5) * AngleFactor); }
double ArcTangent(double v) {
  // Dividing by pi turns radians into half turns, which AngleFactor scales to the unit: for 1 in
  // degrees, 0.7854 becomes 0.25, then 45.
  return static_cast<double>(static_cast<Extended>(RoundedAtan(v)) * kReciprocalEnginePi * AngleFactor);
}
double NaturalLogarithm(double v) { return RoundedLog(v); }
double CommonLogarithm(double v) { return static_cast<double>(static_cast<Extended>(RoundedLog(v)) / RoundedLog(10.0)); }

// In the order in which names are compared.
constexpr FunctionInfo kFunctions[] = {
    {"SQRT", ArgumentCheck::NotNegative, SquareRoot},
    {"ROOT", ArgumentCheck::NotNegative, SquareRoot},
    {"SQR", ArgumentCheck::None, Square},
    {"FAC", ArgumentCheck::Factorial, Factorial},
    {"SIN", ArgumentCheck::AngleRange, Sine},
    {"COS", ArgumentCheck::AngleRange, Cosine},
    {"TAN", ArgumentCheck::TangentAngle, Tangent},
    {"ASIN", ArgumentCheck::UnitInterval, ArcSine},
    {"ACOS", ArgumentCheck::UnitInterval, ArcCosine},
    {"ATAN", ArgumentCheck::None, ArcTangent},
    {"LN", ArgumentCheck::Positive, NaturalLogarithm},
    {"LOG", ArgumentCheck::Positive, CommonLogarithm},
};

}  // namespace

// Matches the whole name, case included, so "SQR" does not find "SQRT". The entry lives in a
// static table and stays valid; an unknown name gives nullptr.
const FunctionInfo* FindFunction(std::string_view name) {
  for (const FunctionInfo& function : kFunctions) {
    if (function.name == name) return &function;
  }
  return nullptr;
}
