#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
// Both ways the texts stream through one record at a time, so that a list of millions of lines
// is kept and taken back without a second copy of it. The reader takes nothing on trust: whatever
// a file holds, it is read in bounded memory and either taken whole or refused.
struct KeptLine {
  std::string_view text;
  std::uint16_t resultPosition = 0;
};

// A results line is an expression the box accepts, " = " and a result or an error message.
inline constexpr std::size_t kLongestKeptLine = 255 + 3 + 64;
inline constexpr std::size_t kLongestKeptExpression = 255;
// Far beyond what a list of millions of lines takes.
inline constexpr std::uintmax_t kLargestKeptFile = std::uintmax_t{256} << 20;

enum class KeptReading { Read, Missing, Refused };

// Where the reader hands the records, in the file's order. Each text is followed by a NUL and
// lasts until the next call; false from either stops the reading as Refused.
struct KeptResultsSink {
  std::size_t mostLines = 0;
  std::size_t mostExpressions = 0;
  std::function<bool(const KeptLine&)> line;
  std::function<bool(std::string_view)> expression;
};

// Reads the file at `path` into `sink`: Missing when there is no file, Refused when it cannot be
// read or is not such a file, is truncated or larger than kLargestKeptFile, holds a NUL, a text
// longer than its bound or a result position beyond its line, or more than the sink's most lines
// or expressions. A refusal can come after some records have been handed over: the sink undoes
// them.
KeptReading ReadKeptResults(const std::string& path, KeptResultsSink& sink);

// What the file is written from: how many lines and expressions, and each in turn by its index; a
// text handed back need only last until the next call.
struct KeptResultsSource {
  std::size_t lineCount = 0;
  std::size_t expressionCount = 0;
  std::function<KeptLine(std::size_t)> line;
  std::function<std::string_view(std::size_t)> expression;
};

// Replaces the file at `path` with what `source` holds at once, as the settings file is written: a
// kill leaves the old file or the new one. False, and the old file as it was, when it cannot be
// written.
bool WriteKeptResults(const std::string& path, const KeptResultsSource& source);

// The file where the program keeps its results: "results" in the state directory; "" when no
// home directory is known.
std::string KeptResultsPath();
