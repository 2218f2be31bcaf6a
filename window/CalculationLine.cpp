/*
 * Turns one typed text into the line to show, the text for the history and the place of the
 * result, for both the window and the command-line tool. Texts that need no calculation return
 * early; the others pass through the engine with "." and get the chosen separator afterwards.
 */
#include "window/CalculationLine.h"

#include <algorithm>

#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace {

constexpr std::string_view kJoiner = " = ";
// The engine writes at most 33 characters; the command gives it room for 40.
constexpr int kResultTextSize = 41;

}  // namespace

CalculationLine CalculateLine(std::string_view typedText, char decimalSeparator, std::int16_t angleMode,
                              std::int16_t outputMode) {
  CalculationLine result;
  // Checked before the semicolon, so an over-long comment is refused too.
  if (typedText.size() > static_cast<std::size_t>(kMaxExpressionLength)) {
    result.kind = CalculationLine::Kind::TooLong;
    return result;
  }
  if (typedText.empty()) return result;
  if (typedText.front() == ';') {
    result.kind = CalculationLine::Kind::Comment;
    result.line = typedText;
    result.history = typedText;
    return result;
  }

  // The user may type "," or "." in any locale; the engine knows only ".".
  std::string text(typedText);
  std::replace(text.begin(), text.end(), ',', '.');
  char resultText[kResultTextSize] = {};
  result.code = CalculateExpression(resultText, text.c_str(), angleMode, outputMode);
  std::string value = resultText;
  // The text shown is the rewritten one: with "." as separator a typed 1,5 appears and enters the
  // history as 1.5.
  if (decimalSeparator == ',') {
    std::replace(text.begin(), text.end(), '.', ',');
    // A result text holds one "." at most.
    if (auto point = value.find('.'); point != std::string::npos) value[point] = ',';
  }

  result.history = text;
  result.line = text;
  result.line += kJoiner;
  if (result.code == CalcError::None) {
    result.kind = CalculationLine::Kind::Result;
    // For the text 2+3 this is 3 + 3 = 6, the index just after "2+3 = ". The length limit keeps it
    // well within 16 bits.
    result.resultPosition = static_cast<std::uint16_t>(text.size() + kJoiner.size());
    result.line += value;
  } else {
    result.kind = CalculationLine::Kind::Error;
    const char* message = resources::FindString(IDS_CALC_ERROR_BASE + static_cast<unsigned>(result.code));
    result.line += message != nullptr ? message : "";
  }
  return result;
}
