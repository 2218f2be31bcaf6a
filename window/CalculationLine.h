#pragma once

// How the Calculate command turns the text of the expression box into one line of the results
// list: a result line, an error line or a comment line.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"

struct CalculationLine {
  enum class Kind { Nothing, TooLong, Comment, Result, Error };

  Kind kind = Kind::Nothing;
  std::string line;           // the results-list line; empty for Nothing and TooLong
  std::uint16_t resultPosition = 0;  // where the result begins in the line; 0 without a result
  std::string history;        // the text that enters the history of expressions
  CalcError code = CalcError::None;
};

// `decimalSeparator` is '.' or ','. A text of more than 255 characters is refused (TooLong);
// an empty one gives Nothing. A text beginning with ";" is a comment and is not calculated.
CalculationLine CalculateLine(std::string_view typedText, char decimalSeparator, std::int16_t angleMode,
                              std::int16_t outputMode);
