// The trees the grammar builds, and that no calculation leaves a node behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/Grammar.h"

namespace {

// Parses `expression` as the driver does after normalization.
ExprNode* Parse(const char* expression) {
  // ErrorCode is shared by the whole engine, and an error left by an earlier parse would otherwise
  // show up in this one.
  ErrorCode = CalcError::None;
  AngleFactor = 180.0;
  // The parser reads its input from WorkText. Nothing removes blanks here, so expressions must be
  // given without them.
  std::strcpy(WorkText, expression);
  return ParseExpression();
}

// The tree written out with every node's kind: O(...) operator, F(...) function, plain operands.
std::string Shape(const ExprNode* node) {
  // Lets a missing tree or child print as nothing instead of being dereferenced.
  if (node == nullptr) return "";
  switch (node->kind) {
    case ExprNodeKind::Operator: return "O" + std::string(node->text) + "(" + Shape(node->left) + "," + Shape(node->right) + ")";
    // A function keeps its argument on the right. Leading signs are functions too, so -5 prints as
    // F-(5).
    case ExprNodeKind::Function: return "F" + std::string(node->text) + "(" + Shape(node->right) + ")";
    case ExprNodeKind::Operand: return node->text;
  }
  return "?";
}

TEST(ExpressionTreeTest, Shapes) {
  struct Case {
    const char* expression;
    const char* shape;
  } cases[] = {
      {"2-3-4", "O-(O-(2,3),4)"},
      {"8/2*3", "O*(O/(8,2),3)"},
      {"-2^2", "F-(O^(2,2))"},
      {"+2", "F+(2)"},
      {"-5", "F-(5)"},
      {"1+2*3", "O+(1,O*(2,3))"},
      {"sin(pi)+$ff", "O+(FSIN(PI),$FF)"},
      {"2^3*4", "O*(O^(2,3),4)"},
      {"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    ExprNode* tree = Parse(c.expression);
    EXPECT_EQ(ErrorCode, CalcError::None);
    // Names and hexadecimal digits are stored in capitals, so sin(pi)+$ff is expected as
    // O+(FSIN(PI),$FF).
    EXPECT_EQ(Shape(tree), c.shape);
    FreeTree(tree);
  }
}

// The tree is returned although ErrorCode is set, so a caller must free it after an error as well.
// FreeTree also clears the pointer it is given.
TEST(ExpressionTreeTest, ExtraCharactersComeBackWithTheWholeTree) {
  ExprNode* tree = Parse("2+3)");
  EXPECT_EQ(ErrorCode, CalcError::ExtraCharacters);
  EXPECT_EQ(Shape(tree), "O+(2,3)");
  FreeTree(tree);
  EXPECT_EQ(tree, nullptr);
}

TEST(ExpressionTreeTest, FreeTreeOfAnEmptyPointer) {
  ExprNode* tree = nullptr;
  long before = LiveNodeCount();
  FreeTree(tree);
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(LiveNodeCount(), before);
}

// The expressions fail at different stages, or not at all. 3000000000 parses and evaluates, and is
// refused only by hexadecimal and binary output, which is why each one runs in all four output
// modes.
TEST(ExpressionTreeTest, NoCalculationLeavesANodeBehind) {
  const char* expressions[] = {
      "2+3*4", "(2", "2+", "2*", "2^", "2^3^2", "1/0", "1/(2-2)", "(-2)^2", "0^0", "SQRT(-1)", "SIN(30",
      "FAC(2.5)", "TAN(90)", "(((((((((((1)))))))))))", "1E308*10", "2+3)", "SQRT(2)+LN(0)", "1+2+3+$G",
      "ACOS(2)*5", "3000000000", "SIN(1)*COS(2)/TAN(3)-ASIN(0.5)+ACOS(0.5)^ATAN(1)",
  };
  for (const char* expression : expressions) {
    for (std::int16_t output = 0; output < 4; ++output) {
      SCOPED_TRACE(expression);
      // Compared with the count just before the call, not with zero, so nodes left by another test
      // do not matter here.
      long before = LiveNodeCount();
      char result[64];
      CalculateExpression(result, expression, 0, output);
      EXPECT_EQ(LiveNodeCount(), before);
      EXPECT_EQ(CurrentTree, nullptr);
    }
  }
}

}  // namespace
