#include "engine/Grammar.h"

#include <cstring>

#include "engine/EngineState.h"
#include "engine/Evaluate.h"
#include "engine/Operands.h"

namespace {

constexpr char kEndMarker = ' ';
// The whole expression is one sum level; each group and function argument opens another.
constexpr int kMaxOpenSums = 11;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A level whose sub-parse failed without reading anything reports its own "expected" error
// over whatever the sub-parse recorded; after progress the recorded error stands.
void RecordUnlessProgress(std::uint16_t mark, CalcError code) {
  if (ScanPosition == mark) ErrorCode = code;
}

}  // namespace

void AdvanceScan() { ++ScanPosition; }

// expression -> sum <end>
ExprNode* ParseExpression() {
  std::size_t length = std::strlen(WorkText);
  for (std::size_t i = 0; i < length; ++i) {
    if (WorkText[i] >= 'a' && WorkText[i] <= 'z') WorkText[i] = static_cast<char>(WorkText[i] - 'a' + 'A');
  }
  WorkText[length] = kEndMarker;
  WorkText[length + 1] = '\0';
  ScanPosition = 1;
  NestingDepth = 0;

  ExprNode* tree = ParseSum();
  if (ScanPosition == 1) {
    ErrorCode = CalcError::ExpressionExpected;
  } else if (tree != nullptr && CurrentCharacter() != kEndMarker) {
    ErrorCode = CalcError::ExtraCharacters;
  }
  return tree;
}

// sum -> [ "+" | "-" ] term { ("+" | "-") term }
ExprNode* ParseSum() {
  if (++NestingDepth > kMaxOpenSums) {
    ErrorCode = CalcError::NestingTooDeep;
    // The step past the "(" lets every enclosing level see progress and keep code 30.
    AdvanceScan();
    return nullptr;
  }

  ExprNode* tree = nullptr;
  // A sign only at the start of a sum, applying to the whole first term: -2^2 is -(2^2).
  char sign = CurrentCharacter();
  if (sign == '+' || sign == '-') {
    AdvanceScan();
    std::uint16_t mark = ScanPosition;
    ExprNode* term = ParseTerm();
    if (term == nullptr) {
      RecordUnlessProgress(mark, CalcError::TermExpected);
      return nullptr;
    }
    tree = NewNode(nullptr, std::string_view(&sign, 1), term, ExprNodeKind::Function);
  } else {
    tree = ParseTerm();
  }
  if (tree == nullptr) return nullptr;

  for (char op = CurrentCharacter(); op == '+' || op == '-'; op = CurrentCharacter()) {
    AdvanceScan();
    std::uint16_t mark = ScanPosition;
    ExprNode* term = ParseTerm();
    if (term == nullptr) {
      RecordUnlessProgress(mark, CalcError::TermExpected);
      FreeTree(tree);
      return nullptr;
    }
    tree = NewNode(tree, std::string_view(&op, 1), term, ExprNodeKind::Operator);
    if (tree == nullptr) return nullptr;
  }
  --NestingDepth;
  return tree;
}

// term -> power { ("*" | "/") power }
ExprNode* ParseTerm() {
  ExprNode* tree = ParsePower();
  if (tree == nullptr) return nullptr;

  for (char op = CurrentCharacter(); op == '*' || op == '/'; op = CurrentCharacter()) {
    AdvanceScan();
    std::uint16_t mark = ScanPosition;
    ExprNode* right = ParsePower();
    if (right == nullptr) {
      RecordUnlessProgress(mark, CalcError::PowerExpected);
      FreeTree(tree);
      return nullptr;
    }
    if (op == '/' && EvaluateTree(right) == 0.0) {
      ErrorCode = CalcError::DivisionByZero;
      FreeTree(tree);
      FreeTree(right);
      return nullptr;
    }
    tree = NewNode(tree, std::string_view(&op, 1), right, ExprNodeKind::Operator);
    if (tree == nullptr) return nullptr;
  }
  return tree;
}

// power -> factor [ "^" factor ]; one "^" at most, so 2^3^2 is refused at the second "^"
ExprNode* ParsePower() {
  ExprNode* base = ParseFactor();
  if (base == nullptr || CurrentCharacter() != '^') return base;

  // The base is tested before the exponent is read: (-2)^ gives code 28, not 12.
  double groundValue = EvaluateTree(base);
  if (groundValue < 0.0) {
    ErrorCode = CalcError::NegativeBase;
    FreeTree(base);
    return nullptr;
  }
  AdvanceScan();
  std::uint16_t mark = ScanPosition;
  ExprNode* exponent = ParseFactor();
  if (exponent == nullptr) {
    RecordUnlessProgress(mark, CalcError::FactorExpected);
    FreeTree(base);
    return nullptr;
  }
  double exponentValue = EvaluateTree(exponent);
  if (groundValue == 0.0 && exponentValue <= 0.0) {
    ErrorCode = CalcError::NonPositiveExponentOfZero;
    FreeTree(base);
    FreeTree(exponent);
    return nullptr;
  }
  return NewNode(base, "^", exponent, ExprNodeKind::Operator);
}

// factor -> "(" sum ")" | number | "$" hex | "#" binary | function "(" sum ")" | constant
ExprNode* ParseFactor() {
  char c = CurrentCharacter();
  if (c == '#' || c == '$') {
    AdvanceScan();
    ExprNode* literal = c == '#' ? ScanBinaryNumber() : ScanHexNumber();
    // A node that could not be allocated has recorded its own code.
    if (literal == nullptr && ErrorCode == CalcError::None) {
      ErrorCode = c == '#' ? CalcError::ErrorInBinaryNumber : CalcError::ErrorInHexNumber;
    }
    return literal;
  }
  if (c == '(') {
    AdvanceScan();
    std::uint16_t mark = ScanPosition;
    ExprNode* sum = ParseSum();
    if (sum == nullptr) {
      RecordUnlessProgress(mark, CalcError::GroupExpressionExpected);
      return nullptr;
    }
    if (CurrentCharacter() != ')') {
      ErrorCode = CalcError::CloseParenthesisExpected;
      FreeTree(sum);
      return nullptr;
    }
    AdvanceScan();
    return sum;
  }
  if (c == '.' || IsDigit(c)) {
    ExprNode* number = ScanDecimalNumber();
    if (number == nullptr && ErrorCode == CalcError::None) ErrorCode = CalcError::ErrorInNumber;
    return number;
  }
  return ParseFunctionOrConstant();
}
