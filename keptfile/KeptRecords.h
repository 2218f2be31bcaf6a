#pragma once

#include <array>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "keptfile/KeptFile.h"

// The records of a kept file, read and written one at a time: what the reading and the saving of
// the file share.
namespace keptfile {

inline constexpr std::string_view kHeading = "Reckoner results 2";
inline constexpr std::string_view kFirstHeading = "Reckoner results 1";
// An escaped text takes at most two bytes for each of its characters.
inline constexpr std::size_t kLongestRecord = 8 + 2 * kLongestKeptLine;
inline constexpr std::size_t kBufferSize = std::size_t{64} << 10;

// The file's bytes, taken one record at a time through a buffer of a fixed size.
class Records {
 public:
  Records(int descriptor, std::uintmax_t largest);

  // The next record, without its line feed, valid until the next call; a NUL takes the line
  // feed's place. `plain` says that it holds no backslash, carriage return or NUL: nothing in it
  // is escaped. False at the end of the file, for a last record without a line feed (a truncated
  // file), for a record longer than kLongestRecord, and when the file cannot be read or grows
  // beyond its largest size.
  bool Next(std::string_view& record, bool& plain);
  // Every byte taken, and the file holds no more.
  bool AtEnd();

 private:
  // Keeps what is left of the buffer and reads after it; false when nothing more came.
  bool Fill();

  int m_descriptor;
  std::uintmax_t m_largest;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
  std::uintmax_t m_total = 0;
  bool m_failed = false;
};

// The records of a kept file in their order, each checked against its bounds.
class KeptFileReader {
 public:
  KeptFileReader(int descriptor, std::size_t mostLines, std::size_t mostExpressions);

  // The heading, the file's number and its first line's number, and how many lines follow.
  bool Begin(std::uint64_t& file, std::uint64_t& first, std::uint64_t& lines);
  bool NextLine(KeptLine& line);
  bool History(std::uint64_t& expressions);
  bool NextExpression(std::string_view& expression);
  // Anything after the history is not ours.
  bool AtEnd() { return m_records.AtEnd(); }

 private:
  Records m_records;
  std::size_t m_mostLines;
  std::size_t m_mostExpressions;
  std::string_view m_record;
  bool m_plain = true;
  std::array<char, std::max(kLongestKeptLine, kLongestKeptExpression) + 1> m_text;
};

bool Put(std::FILE* out, std::string_view bytes);

// The records of one file gathered into writes of about kBufferSize each.
class RecordWriter {
 public:
  explicit RecordWriter(std::FILE* out);

  bool Line(const KeptLine& line);
  bool Text(std::string_view text);
  bool Count(std::string_view word, std::uint64_t count);
  bool Flush();

 private:
  std::FILE* m_out;
  std::string m_records;
};

}  // namespace keptfile
