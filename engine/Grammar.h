#pragma once

// The recursive descent over WorkText. Each routine returns a tree, or nullptr after recording
// the error in ErrorCode (or, where noted, leaving the enclosing level to record it).
#include "engine/ExprNode.h"

// Prepares WorkText (upper case, end marker) and parses it whole. May return a complete tree
// together with code 13; the caller releases it.
ExprNode* ParseExpression();
ExprNode* ParseSum();
ExprNode* ParseTerm();
ExprNode* ParsePower();
ExprNode* ParseFactor();
void AdvanceScan();
