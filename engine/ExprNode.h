#pragma once

// The expression tree that the grammar builds and the evaluator walks.
#include <cstdint>
#include <string_view>

enum class ExprNodeKind : std::int16_t { Operator = 0, Function = 1, Operand = 2 };

inline constexpr int kNodeTextSize = 42;

struct ExprNode {
  char text[kNodeTextSize];  // operator, function name or sign, or the operand as typed
  ExprNodeKind kind;
  ExprNode* left;   // an operator's left operand
  ExprNode* right;  // an operator's right operand, or a function's argument
};

// Makes a node that owns `left` and `right`. When no memory is left, it releases both, records
// code 31 and returns nullptr, so the calculation stops instead of going on without the node.
ExprNode* NewNode(ExprNode* left, std::string_view text, ExprNode* right, ExprNodeKind kind);

// Releases the whole tree and empties the pointer; an empty pointer is allowed.
void FreeTree(ExprNode*& tree);

// Nodes allocated and not yet released, for checks that a calculation leaves none behind.
long LiveNodeCount();
