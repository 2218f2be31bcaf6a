#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The results list and the expression history as they are kept between runs, in a small text
// file of their own:
//
//   Reckoner results 2
//   kept <file number> <number of the first line>
//   lines <count>
//   <result position> <line>          one for each line of the list, top first
//   history <count>
//   <expression>                      one for each expression, newest first
//
// A backslash, a line feed and a carriage return inside a text are written "\\", "\n" and "\r".
// A file of version 1 has no "kept" record: its number is 0 and its lines are numbered from 0.
//
// Every window that keeps its results adds to one file. The file's number, drawn when it is made,
// tells it from a file made after it was deleted; its lines are numbered as they were added, so
// that a window knows which of them it showed. Both ways the texts stream through one record at a
// time, so that a list of millions of lines is kept and taken back without a second copy of it.
// The reader takes nothing on trust: whatever a file holds, it is read in bounded memory and
// either taken whole or refused; the writer writes nothing that the reader would refuse.
struct KeptLine {
  std::string_view text;
  std::uint16_t resultPosition = 0;
};

// A results line is an expression the box accepts, " = " and a result or an error message.
inline constexpr std::size_t kLongestKeptLine = 255 + 3 + 64;
inline constexpr std::size_t kLongestKeptExpression = 255;
// The largest file a window of `mostLines` lines and `mostExpressions` expressions writes: every
// line and expression at its longest and every character escaped.
std::uintmax_t LargestKeptFile(std::size_t mostLines, std::size_t mostExpressions);

// Which file a window's kept lines came from: its number, and the number after its last line.
struct KeptFileMark {
  bool fromFile = false;
  std::uint64_t file = 0;
  std::uint64_t end = 0;
};

// Why a kept file could not be read or written.
enum class KeptProblem {
  None,
  FolderUnusable,  // the state folder cannot be made or opened
  NotOpened,       // the file is there but cannot be opened or read
  Damaged,         // the file is not one the program wrote, or not whole
  NotWritten,      // the new file cannot be written or put in place
  LineTooLong,     // a line is longer than the reader takes back
};

struct KeptTrouble {
  KeptProblem problem = KeptProblem::None;
  int error = 0;           // the system's error number, for FolderUnusable, NotOpened, NotWritten
  std::string folder;      // for FolderUnusable
};

enum class KeptReading { Read, Missing, Refused };

// Where the reader hands the records, in the file's order. Each text is followed by a NUL and
// lasts until the next call; false from either stops the reading as Refused.
struct KeptResultsSink {
  std::size_t mostLines = 0;
  std::size_t mostExpressions = 0;
  std::function<bool(const KeptLine&)> line;
  std::function<bool(std::string_view)> expression;
};

struct KeptReadResult {
  KeptReading reading = KeptReading::Missing;
  KeptTrouble trouble;  // why it was refused
  KeptFileMark mark;    // what was read
  // The refused file as it was found, so that only that file is set aside: its device and inode.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

// Reads the file at `path` into `sink`: Missing when there is no file, Refused when it cannot be
// read or is not such a file, is truncated or larger than LargestKeptFile, holds a NUL, a text
// longer than its bound, a result position beyond its line or inside a character, or more than
// the sink's most lines or expressions. A refusal can come after some records have been handed
// over: the sink undoes them.
KeptReadResult ReadKeptResults(const std::string& path, KeptResultsSink& sink);

// What the file is written from: how many lines and expressions, and each in turn by its index; a
// text handed back need only last until the next call.
struct KeptResultsSource {
  std::size_t lineCount = 0;
  std::size_t expressionCount = 0;
  std::function<KeptLine(std::size_t)> line;
  std::function<std::string_view(std::size_t)> expression;
};

// What one window keeps at its close: its list and history, how many of the list's first lines it
// showed of the file, and how many of its newest expressions are its own.
struct KeptSession {
  KeptResultsSource list;  // lines oldest first, expressions newest first
  KeptFileMark shown;
  std::size_t shownLines = 0;
  std::size_t ownExpressions = 0;
  // Empty was chosen since: the lines it showed of the file are given up, not those that other
  // windows added after it read the file.
  bool emptied = false;
  std::size_t mostLines = 0;
  std::size_t mostExpressions = 0;
  // Asked once the folder's lock is held: false when Keep Results is off by now.
  std::function<bool()> stillKeeping;
};

enum class KeptSaving { Saved, NotKeeping, Failed };
struct KeptSaveResult {
  KeptSaving saving = KeptSaving::Failed;
  KeptTrouble trouble;
};

// Adds `session` to the file at `path` as it is now, with the folder's lock held from reading it
// to putting the new file in its place, so that windows closing at once take turns and none loses
// what another kept: the file's lines (less those the session showed, after an Empty), then the
// session's own; its own expressions before the file's. With no file there, the session keeps all
// that it shows. The oldest lines and expressions give way
// where the two together are more than the window holds. A file there that cannot be read back
// is set aside first (SetAsideKeptResults). The new file replaces the old as the settings file is
// replaced: a kill leaves the old file or the new one, and a failure leaves the old file as it was.
KeptSaveResult SaveKeptResults(const std::string& path, const KeptSession& session);

// Writes `source` alone as a new file in the place of any at `path`: SaveKeptResults for a window
// that showed nothing and finds nothing there.
bool WriteKeptResults(const std::string& path, const KeptResultsSource& source);

// Deletes the file at `path` and what a killed save left beside it, with the folder's lock held:
// `meanwhile` runs with the lock held first, so that no save of another window slips in between.
void RemoveKeptResults(const std::string& path, const std::function<void()>& meanwhile);

// Moves a file that cannot be read back out of the way, to a name beside it that says so and
// that no file has: "results.unreadable", else "results.unreadable-2" and on; only the file of
// `device` and `inode` when they are not 0, which another window may have replaced meanwhile. The
// path it now has; "" when it could not be moved (or is no longer there).
std::string SetAsideKeptResults(const std::string& path, std::uint64_t device = 0, std::uint64_t inode = 0);

// The file where the program keeps its results: "results" in the state directory; "" when no
// home directory is known.
std::string KeptResultsPath();
