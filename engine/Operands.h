#pragma once

// The operand scanners of the grammar. The scanners record no error: ParseFactor does.
#include "engine/ExprNode.h"

ExprNode* ScanDecimalNumber();
// Called after the "$" has been read.
ExprNode* ScanHexNumber();
// Called after the "#" has been read.
ExprNode* ScanBinaryNumber();
// PI, E, or a function name directly followed by "(" and its argument. Fails without recording
// anything and without moving ScanPosition when no name matches.
ExprNode* ParseFunctionOrConstant();
