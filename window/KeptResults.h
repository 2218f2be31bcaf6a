#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The results list and the expression history as they are kept between runs, in a small text
// file of their own:
//
//   Reckoner results 1
//   lines <count>
//   <result position> <line>          one for each line of the list, top first
//   history <count>
//   <expression>                      one for each expression, newest first
//
// A backslash, a line feed and a carriage return inside a text are written "\\", "\n" and "\r".
// The reader takes nothing on trust: whatever a file holds, it is read in bounded memory and
// either taken whole or refused.
struct KeptLine {
  std::string text;
  std::uint16_t resultPosition = 0;
};

struct KeptResults {
  std::vector<KeptLine> lines;
  std::vector<std::string> history;
};

// A results line is an expression the box accepts, " = " and a result or an error message.
inline constexpr std::size_t kLongestKeptLine = 255 + 3 + 64;
inline constexpr std::size_t kLongestKeptExpression = 255;
// Far beyond what a list of millions of lines takes, and still a size to read in one go.
inline constexpr std::uintmax_t kLargestKeptFile = std::uintmax_t{256} << 20;

enum class KeptReading { Read, Missing, Refused };

// Reads the file at `path` into `kept`, which is left empty unless the whole file is good: Missing
// when there is no file, Refused when it cannot be read or is not such a file, is truncated or
// larger than kLargestKeptFile, holds a text longer than its bound or a result position beyond its
// line, or more than `mostLines` lines or `mostExpressions` expressions.
KeptReading ReadKeptResults(const std::string& path, std::size_t mostLines, std::size_t mostExpressions,
                            KeptResults& kept);

// Replaces the file at `path` with `kept` at once, as the settings file is written: a kill leaves
// the old file or the new one. False, and the old file as it was, when it cannot be written.
bool WriteKeptResults(const std::string& path, const KeptResults& kept);

// The file where the program keeps its results: "results" in the state directory; "" when no
// home directory is known.
std::string KeptResultsPath();
