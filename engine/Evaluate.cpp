/*
 * Computes an expression tree's value by depth-first recursion. EvaluateTree turns away an empty
 * tree, then EvaluateNode picks a helper by node kind, and the operator and function helpers call
 * EvaluateNode for their children, so operands are finished before the node above them uses them.
 * Problems are recorded in the shared ErrorCode and OverflowFlag.
 */
#include "engine/Evaluate.h"

#include <cstring>

#include "engine/DecimalConversion.h"
#include "engine/EngineState.h"
#include "engine/Functions.h"
#include "engine/NumericFunctions.h"
#include "engine/RoundedFunctions.h"

namespace {

double OperatorValue(const ExprNode* node) {
  double left = EvaluateNode(node->left);
  double right = EvaluateNode(node->right);
  // Widening one side makes the four basic operations run in extended precision; the cast then
  // rounds the result to double.
  Extended l = left;
  switch (node->text[0]) {
    case '+': return static_cast<double>(l + right);
    case '-': return static_cast<double>(l - right);
    case '*': return static_cast<double>(l * right);
    case '/': return static_cast<double>(l / right);
    default: return PowerOf(left, right);
  }
}

double FunctionValue(const ExprNode* node) {
  double argument = EvaluateNode(node->right);
  // A sign node keeps its operand on the right: "-" over 5 gives -5.
  if (std::strcmp(node->text, "+") == 0) return argument;
  if (std::strcmp(node->text, "-") == 0) return -argument;
  const FunctionInfo* function = FindFunction(node->text);
  return function != nullptr ? function->value(argument) : argument;
}

double OperandValue(const ExprNode* node) {
  double value = 0.0;
  std::int16_t failure = 0;
  switch (node->text[0]) {
    case '$': HexLiteralValue(node->text, &value, &failure); return value;
    case '#': BinaryLiteralValue(node->text, &value, &failure); return value;
    default: break;
  }
  if (std::strcmp(node->text, "PI") == 0) return kEnginePi;
  if (std::strcmp(node->text, "E") == 0) return RoundedExp(1.0);
  std::size_t read;
  return ConvertDecimal(node->text, &read);
}

}  // namespace

double EvaluateTree(const ExprNode* root) {
  if (root == nullptr) {
    ErrorCode = CalcError::InternalError;
    return 0.0;
  }
  return EvaluateNode(root);
}

double EvaluateNode(const ExprNode* node) {
  double value = 0.0;
  switch (node->kind) {
    case ExprNodeKind::Operator: value = OperatorValue(node); break;
    case ExprNodeKind::Function: value = FunctionValue(node); break;
    case ExprNodeKind::Operand: value = OperandValue(node); break;
  }
  // The flag is set but never cleared here, so 1/(1/0) yields 0 and still leaves the inner
  // infinity recorded.
  if (!IsFiniteDouble(value)) OverflowFlag = true;
  return value;
}
