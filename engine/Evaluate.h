#pragma once

#include "engine/ExprNode.h"

// The value of a tree; an empty tree records code 31 and gives 0.0.
double EvaluateTree(const ExprNode* root);

// The value of one node; sets OverflowFlag when it is not finite.
double EvaluateNode(const ExprNode* node);
