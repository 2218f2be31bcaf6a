#include "engine/Operands.h"

#include <cmath>
#include <string_view>

#include "engine/DecimalConversion.h"
#include "engine/EngineState.h"
#include "engine/Evaluate.h"
#include "engine/Functions.h"
#include "engine/Grammar.h"
#include "engine/NumericFunctions.h"

namespace {

constexpr std::size_t kMaxNumberLength = 40;
constexpr std::size_t kMaxHexLiteralLength = 9;      // "$" and 8 digits
constexpr std::size_t kMaxBinaryLiteralLength = 33;  // "#" and 32 digits
constexpr int kMaxNameLength = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }

// The characters from 1-based position `from` up to the scan position.
std::string_view ScannedText(std::uint16_t from) {
  return std::string_view(WorkText + from - 1, static_cast<std::size_t>(ScanPosition - from));
}

ExprNode* ScanLiteral(char prefix, bool (*isDigit)(char), std::size_t maxLength,
                      void (*literalValue)(const char*, double*, std::int16_t*)) {
  // Every digit that follows is read, however many, so the error comes after the whole literal.
  std::uint16_t digitsFrom = ScanPosition;
  while (isDigit(CurrentCharacter())) AdvanceScan();
  std::string_view digits = ScannedText(digitsFrom);
  if (digits.size() + 1 > maxLength) return nullptr;
  char literal[kMaxBinaryLiteralLength + 1];
  literal[0] = prefix;
  digits.copy(literal + 1, digits.size());
  literal[digits.size() + 1] = '\0';
  double value;
  std::int16_t failure;
  literalValue(literal, &value, &failure);
  if (failure != 0) return nullptr;
  return NewNode(nullptr, literal, nullptr, ExprNodeKind::Operand);
}

CalcError AngleRangeError() {
  if (AngleFactor == 180.0) return CalcError::OutsideDegreesRange;
  if (AngleFactor == kEnginePi) return CalcError::OutsideRadiansRange;
  return CalcError::OutsideGradiansRange;
}

// A NaN argument (from an invalid operation on overflowed values) passes every check: the
// final evaluation then meets the overflow and reports it as code 16.
CalcError CheckArgument(ArgumentCheck check, double v) {
  switch (check) {
    case ArgumentCheck::None:
      return CalcError::None;
    case ArgumentCheck::NotNegative:
      return v < 0.0 ? CalcError::NegativeArgument : CalcError::None;
    case ArgumentCheck::Positive:
      return v <= 0.0 ? CalcError::NonPositiveArgument : CalcError::None;
    case ArgumentCheck::UnitInterval:
      return v < -1.0 || v > 1.0 ? CalcError::OutsideUnitRange : CalcError::None;
    case ArgumentCheck::AngleRange:
    case ArgumentCheck::TangentAngle: {
      // Ten half turns, formed without rounding; exactly ten half turns is accepted.
      if (static_cast<Extended>(std::fabs(v)) > Extended(10.0) * AngleFactor) return AngleRangeError();
      if (check == ArgumentCheck::TangentAngle &&
          SineOfAngle(static_cast<double>(v + Extended(0.5) * AngleFactor)) == 0.0) {
        return CalcError::InvalidOperation;
      }
      return CalcError::None;
    }
    case ArgumentCheck::Factorial: {
      if (v < 0.0) return CalcError::NegativeArgument;
      double whole;
      double fraction = std::modf(RoundToSixDecimals(v), &whole);
      if (fraction != 0.0 && !std::isnan(fraction)) return CalcError::NonZeroFraction;
      // The bound is tested on v itself: FAC(170.0000001) passes the fraction test and fails here.
      return v > 170.0 ? CalcError::FactorialTooLarge : CalcError::None;
    }
  }
  return CalcError::None;
}

ExprNode* ParseFunctionCall(const FunctionInfo& function) {
  std::uint16_t mark = ScanPosition;
  ExprNode* argument = ParseSum();
  if (argument == nullptr) {
    if (ScanPosition == mark) ErrorCode = CalcError::GroupExpressionExpected;
    return nullptr;
  }
  if (CurrentCharacter() != ')') {
    ErrorCode = CalcError::CloseParenthesisExpected;
    FreeTree(argument);
    return nullptr;
  }
  AdvanceScan();
  CalcError verdict = CheckArgument(function.check, EvaluateTree(argument));
  if (verdict != CalcError::None) {
    ErrorCode = verdict;
    FreeTree(argument);
    return nullptr;
  }
  return NewNode(nullptr, function.name, argument, ExprNodeKind::Function);
}

}  // namespace

// number -> digit-or-point { digit | "." } [ "E" [ "+" | "-" ] { digit } ]
ExprNode* ScanDecimalNumber() {
  std::uint16_t from = ScanPosition;
  AdvanceScan();
  while (IsDigit(CurrentCharacter()) || CurrentCharacter() == '.') AdvanceScan();
  if (CurrentCharacter() == 'E') {
    // The sign belongs to the number only right after its "E".
    AdvanceScan();
    if (CurrentCharacter() == '+' || CurrentCharacter() == '-') AdvanceScan();
    while (IsDigit(CurrentCharacter())) AdvanceScan();
  }
  std::string_view number = ScannedText(from);
  if (number.size() > kMaxNumberLength) return nullptr;
  char text[kMaxNumberLength + 1];
  number.copy(text, number.size());
  text[number.size()] = '\0';
  std::size_t read;
  ConvertDecimal(text, &read);
  if (read != number.size()) return nullptr;
  return NewNode(nullptr, number, nullptr, ExprNodeKind::Operand);
}

// hex -> "$" hexdigit { hexdigit }, 8 digits at most
ExprNode* ScanHexNumber() { return ScanLiteral('$', IsHexDigit, kMaxHexLiteralLength, HexLiteralValue); }

// binary -> "#" bindigit { bindigit }, 32 digits at most
ExprNode* ScanBinaryNumber() {
  return ScanLiteral('#', IsBinaryDigit, kMaxBinaryLiteralLength, BinaryLiteralValue);
}

// A name is recognised as soon as its last character is read; none is a prefix of another.
// "E" matches after one character, so EXP(1) is the constant E followed by extra characters.
ExprNode* ParseFunctionOrConstant() {
  char name[kMaxNameLength + 1] = {};
  std::uint16_t i = ScanPosition;
  for (int length = 1; length <= kMaxNameLength; ++length, ++i) {
    char c = i <= kWorkTextSize ? WorkText[i - 1] : '\0';
    // No name holds the end marker: nothing past it can match.
    if (c == ' ' || c == '\0') break;
    name[length - 1] = c;
    std::string_view read(name, static_cast<std::size_t>(length));
    if (read.back() == '(') {
      const FunctionInfo* function = FindFunction(read.substr(0, read.size() - 1));
      if (function != nullptr) {
        ScanPosition = static_cast<std::uint16_t>(i + 1);
        return ParseFunctionCall(*function);
      }
    }
    if (read == "PI" || read == "E") {
      ScanPosition = static_cast<std::uint16_t>(i + 1);
      return NewNode(nullptr, read, nullptr, ExprNodeKind::Operand);
    }
  }
  return nullptr;
}
