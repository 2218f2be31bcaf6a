/*
 * Creates and releases tree nodes and counts the live ones. A node owns its children, so releasing
 * the root releases the whole tree.
 */
#include "engine/ExprNode.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/EngineState.h"

namespace {
long liveNodes = 0;
}

ExprNode* NewNode(ExprNode* left, std::string_view text, ExprNode* right, ExprNodeKind kind) {
  auto* node = new (std::nothrow) ExprNode;
  if (node == nullptr) {
    FreeTree(left);
    FreeTree(right);
    ErrorCode = CalcError::InternalError;
    return nullptr;
  }
  ++liveNodes;
  // Text beyond 41 characters is cut to leave room for the terminator.
  std::size_t length = std::min(text.size(), static_cast<std::size_t>(kNodeTextSize - 1));
  std::memcpy(node->text, text.data(), length);
  node->text[length] = '\0';
  node->kind = kind;
  node->left = left;
  node->right = right;
  return node;
}

void FreeTree(ExprNode*& tree) {
  if (tree == nullptr) return;
  FreeTree(tree->left);
  FreeTree(tree->right);
  delete tree;
  --liveNodes;
  // The reference empties the owner's own pointer, so a second call returns at once.
  tree = nullptr;
}

long LiveNodeCount() { return liveNodes; }
