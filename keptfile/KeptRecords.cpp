#include "keptfile/KeptRecords.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/text/ByteScan.h"
#include "platform/text/Utf8.h"

namespace keptfile {
namespace {

// Where the first line feed among the `size` bytes at `bytes` lies, and whether a backslash, a
// carriage return or a NUL comes before it; false when none does.
bool FindLineFeed(const char* bytes, std::size_t size, std::size_t& feed, bool& marked) {
  std::string_view text(bytes, size);
  feed = platform::FindAnyOf<'\n', '\\', '\r', '\0'>(text);
  marked = feed < size && text[feed] != '\n';
  if (marked) feed = platform::FindAnyOf<'\n'>(text, feed);
  return feed < size;
}

// A text as it was written, followed by a NUL: `escaped` itself, which ends at the end of its
// record, when its record is plain, else unescaped into `text`, which holds `longest` characters
// and its NUL.
bool UnescapeMarked(std::string_view escaped, std::size_t longest, char* text, std::string_view& unescaped) {
  // A C string cannot hold a NUL, and the program never writes one.
  if (std::memchr(escaped.data(), '\0', escaped.size()) != nullptr) return false;
  std::size_t length = 0;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // The writer escapes every carriage return: a bare one is not of its writing.
    if (c == '\r') return false;
    if (c == '\\') {
      if (++i == escaped.size()) return false;
      switch (escaped[i]) {
        case '\\': c = '\\'; break;
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        default: return false;
      }
    }
    if (length == longest) return false;
    text[length++] = c;
  }
  text[length] = '\0';
  unescaped = {text, length};
  return true;
}

// Kept small, so that a plain text's view stays in registers.
bool Unescape(std::string_view escaped, bool plain, std::size_t longest, char* text, std::string_view& unescaped) {
  if (!plain) return UnescapeMarked(escaped, longest, text, unescaped);
  unescaped = escaped;
  return escaped.size() <= longest;
}

// The runs between the characters to escape go in whole.
void AppendEscaped(std::string_view text, std::string& record) {
  for (std::size_t run = 0;;) {
    std::size_t at = platform::FindAnyOf<'\\', '\n', '\r'>(text, run);
    record.append(text.substr(run, at - run));
    if (at == text.size()) return;
    record.append(text[at] == '\\' ? "\\\\" : text[at] == '\n' ? "\\n" : "\\r");
    run = at + 1;
  }
}

// A number at `first` as the writer writes it: digits, none of them a 0 before the others. Where
// it ends; nullptr when none stands there or it is too large for `number`.
template <typename Number>
const char* ReadNumber(const char* first, const char* last, Number& number) {
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc{} || end == first || (*first == '0' && end - first > 1)) return nullptr;
  return end;
}

// `record` is `word`, one space and a count no larger than `most`.
bool ReadCount(std::string_view record, std::string_view word, std::uint64_t most, std::uint64_t& count) {
  if (record.size() <= word.size() + 1 || record.substr(0, word.size()) != word || record[word.size()] != ' ')
    return false;
  const char* last = record.data() + record.size();
  return ReadNumber(record.data() + word.size() + 1, last, count) == last && count <= most;
}

// "kept <file number> <number of the first line>".
bool ReadFileMark(std::string_view record, std::uint64_t& file, std::uint64_t& first) {
  constexpr std::string_view kWord = "kept ";
  if (!record.starts_with(kWord)) return false;
  const char* last = record.data() + record.size();
  const char* space = ReadNumber(record.data() + kWord.size(), last, file);
  if (space == nullptr || space == last || *space != ' ') return false;
  // The numbers of the lines after it must stay numbers.
  return ReadNumber(space + 1, last, first) == last && first <= UINT64_MAX / 2;
}

// Nothing but digits comes before the space, so that a plain record's marks lie in its text.
bool ReadLine(std::string_view record, bool plain, char* text, KeptLine& line) {
  unsigned position = 0;
  const char* last = record.data() + record.size();
  const char* space = ReadNumber(record.data(), last, position);
  if (space == nullptr || space == last || *space != ' ') return false;
  std::string_view unescaped;
  if (!Unescape(std::string_view(space + 1, static_cast<std::size_t>(last - space - 1)), plain, kLongestKeptLine, text,
                unescaped))
    return false;
  // A line without result is 0; any other position stands inside its line, at the start of a
  // character: a recalled result must not begin with half of one.
  if (position != 0 && (position >= unescaped.size() ||
                        platform::CharacterBoundary(unescaped, position, platform::Snap::Backward) != position))
    return false;
  line = {unescaped, static_cast<std::uint16_t>(position)};
  return true;
}

bool PutCount(std::FILE* out, std::string_view word, std::uint64_t count) {
  return std::fprintf(out, "%.*s %llu\n", static_cast<int>(word.size()), word.data(),
                      static_cast<unsigned long long>(count)) > 0;
}

}  // namespace

Records::Records(int descriptor, std::uintmax_t largest)
    : m_descriptor(descriptor), m_largest(largest), m_buffer(new char[kBufferSize]) {}

bool Records::Next(std::string_view& record, bool& plain) {
  for (;;) {
    char* begin = m_buffer.get() + m_start;
    std::size_t available = m_end - m_start;
    std::size_t length = 0;
    bool marked = false;
    if (FindLineFeed(begin, std::min(available, kLongestRecord + 1), length, marked)) {
      plain = !marked;
      begin[length] = '\0';
      record = {begin, length};
      m_start += length + 1;
      return true;
    }
    if (available > kLongestRecord || !Fill()) return false;
  }
}

bool Records::AtEnd() { return m_start == m_end && !Fill() && !m_failed; }

bool Records::Fill() {
  std::size_t left = m_end - m_start;
  std::memmove(m_buffer.get(), m_buffer.get() + m_start, left);
  m_start = 0;
  m_end = left;
  for (;;) {
    ssize_t count = ::read(m_descriptor, m_buffer.get() + m_end, kBufferSize - m_end);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      m_failed = m_failed || count < 0;
      return false;
    }
    m_total += static_cast<std::uintmax_t>(count);
    if (m_total > m_largest) {
      m_failed = true;
      return false;
    }
    m_end += static_cast<std::size_t>(count);
    return true;
  }
}

KeptFileReader::KeptFileReader(int descriptor, std::size_t mostLines, std::size_t mostExpressions)
    : m_records(descriptor, LargestKeptFile(mostLines, mostExpressions)),
      m_mostLines(mostLines),
      m_mostExpressions(mostExpressions) {}

bool KeptFileReader::Begin(std::uint64_t& file, std::uint64_t& first, std::uint64_t& lines) {
  if (!m_records.Next(m_record, m_plain)) return false;
  file = first = 0;
  if (m_record == kHeading) {
    if (!m_records.Next(m_record, m_plain) || !ReadFileMark(m_record, file, first)) return false;
  } else if (m_record != kFirstHeading) {
    return false;
  }
  return m_records.Next(m_record, m_plain) && ReadCount(m_record, "lines", m_mostLines, lines);
}

bool KeptFileReader::NextLine(KeptLine& line) {
  return m_records.Next(m_record, m_plain) && ReadLine(m_record, m_plain, m_text.data(), line);
}

bool KeptFileReader::History(std::uint64_t& expressions) {
  return m_records.Next(m_record, m_plain) && ReadCount(m_record, "history", m_mostExpressions, expressions);
}

bool KeptFileReader::NextExpression(std::string_view& expression) {
  return m_records.Next(m_record, m_plain) && Unescape(m_record, m_plain, kLongestKeptExpression, m_text.data(), expression);
}

bool Put(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

RecordWriter::RecordWriter(std::FILE* out) : m_out(out) { m_records.reserve(kBufferSize + kLongestRecord); }

bool RecordWriter::Line(const KeptLine& line) {
  std::array<char, 8> position;
  m_records.append(position.data(), std::to_chars(position.begin(), position.end(), line.resultPosition).ptr);
  m_records.push_back(' ');
  return Text(line.text);
}

bool RecordWriter::Text(std::string_view text) {
  AppendEscaped(text, m_records);
  m_records.push_back('\n');
  return m_records.size() < kBufferSize || Flush();
}

bool RecordWriter::Count(std::string_view word, std::uint64_t count) { return Flush() && PutCount(m_out, word, count); }

bool RecordWriter::Flush() {
  bool put = Put(m_out, m_records);
  m_records.clear();
  return put;
}

}  // namespace keptfile

std::uintmax_t LargestKeptFile(std::size_t mostLines, std::size_t mostExpressions) {
  constexpr std::uintmax_t kNumber = 20;  // the digits of the largest 64-bit number
  constexpr std::uintmax_t kHeader = 32 + (6 + 2 * kNumber) + (6 + kNumber) + (8 + kNumber);
  constexpr std::uintmax_t kLine = 5 + 1 + 2 * kLongestKeptLine + 1;
  constexpr std::uintmax_t kExpression = 2 * kLongestKeptExpression + 1;
  return kHeader + kLine * mostLines + kExpression * mostExpressions;
}
