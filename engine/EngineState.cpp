/*
 * Defines the one set of globals through which the engine's stages cooperate.
 */
#include "engine/EngineState.h"

char WorkText[kWorkTextSize] = {};
double AngleFactor = 0.0;
CalcError ErrorCode = CalcError::None;
ExprNode* CurrentTree = nullptr;
std::uint8_t NestingDepth = 0;
std::uint16_t ScanPosition = 0;
bool OverflowFlag = false;
