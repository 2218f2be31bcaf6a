#include "window/KeptResults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/profile/FileReplacement.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

constexpr std::string_view kHeading = "Reckoner results 1";
// An escaped text takes at most two bytes for each of its characters.
constexpr std::size_t kLongestRecord = 8 + 2 * kLongestKeptLine;
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

// Records are short, and a call to search one for each of the bytes that matter would cost more
// than the search: they are searched eight bytes at a time.
constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The top bit of each byte of `word` that is zero, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// The place in its word of the first byte that ZeroBytes marks in `marks`.
std::size_t FirstMarked(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// Where the first line feed among the `size` bytes at `bytes` lies, and whether a backslash or a
// NUL comes before it; false when none does.
bool FindLineFeed(const char* bytes, std::size_t size, std::size_t& feed, bool& marked) {
  marked = false;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    std::uint64_t feeds = ZeroBytes(word ^ (kEachByte * '\n'));
    std::uint64_t marks = ZeroBytes(word ^ (kEachByte * '\\')) | ZeroBytes(word);
    if (feeds != 0) {
      feed = at + FirstMarked(feeds);
      marked = marked || (marks != 0 && FirstMarked(marks) < FirstMarked(feeds));
      return true;
    }
    marked = marked || marks != 0;
  }
  for (; at < size; ++at) {
    if (bytes[at] == '\n') {
      feed = at;
      return true;
    }
    marked = marked || bytes[at] == '\\' || bytes[at] == '\0';
  }
  return false;
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (m_descriptor >= 0) ::close(m_descriptor);
  }
  int get() const { return m_descriptor; }

 private:
  int m_descriptor;
};

// The file's bytes, taken one record at a time through a buffer of a fixed size.
class Records {
 public:
  explicit Records(int descriptor) : m_descriptor(descriptor), m_buffer(new char[kBufferSize]) {}

  // The next record, without its line feed, valid until the next call; a NUL takes the line
  // feed's place. `plain` says that it holds neither a backslash nor a NUL: nothing in it is
  // escaped. False at the end of the file, for a last record without a line feed (a truncated
  // file), for a record longer than kLongestRecord, and when the file cannot be read or grows
  // beyond kLargestKeptFile.
  bool Next(std::string_view& record, bool& plain) {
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

  // Every byte taken, and the file holds no more.
  bool AtEnd() { return m_start == m_end && !Fill() && !m_failed; }

 private:
  // Keeps what is left of the buffer and reads after it; false when nothing more came.
  bool Fill() {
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
      if (m_total > kLargestKeptFile) {
        m_failed = true;
        return false;
      }
      m_end += static_cast<std::size_t>(count);
      return true;
    }
  }

  int m_descriptor;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
  std::uintmax_t m_total = 0;
  bool m_failed = false;
};

// A text as it was written, followed by a NUL: `escaped` itself, which ends at the end of its
// record, when its record is plain, else unescaped into `text`, which holds `longest` characters
// and its NUL.
bool UnescapeMarked(std::string_view escaped, std::size_t longest, char* text, std::string_view& unescaped) {
  // A C string cannot hold a NUL, and the program never writes one.
  if (std::memchr(escaped.data(), '\0', escaped.size()) != nullptr) return false;
  std::size_t length = 0;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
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

// Where the first character to escape lies in `text` from `at` on; its size when none does.
std::size_t NextToEscape(std::string_view text, std::size_t at) {
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    std::uint64_t marks =
        ZeroBytes(word ^ (kEachByte * '\\')) | ZeroBytes(word ^ (kEachByte * '\n')) | ZeroBytes(word ^ (kEachByte * '\r'));
    if (marks != 0) return at + FirstMarked(marks);
  }
  for (; at < text.size(); ++at) {
    if (text[at] == '\\' || text[at] == '\n' || text[at] == '\r') return at;
  }
  return text.size();
}

// The runs between the characters to escape go in whole.
void AppendEscaped(std::string_view text, std::string& record) {
  for (std::size_t run = 0;;) {
    std::size_t at = NextToEscape(text, run);
    record.append(text.substr(run, at - run));
    if (at == text.size()) return;
    record.append(text[at] == '\\' ? "\\\\" : text[at] == '\n' ? "\\n" : "\\r");
    run = at + 1;
  }
}

// `record` is `word`, one space and a count no larger than `most`.
bool ReadCount(std::string_view record, std::string_view word, std::size_t most, std::size_t& count) {
  if (record.size() <= word.size() + 1 || record.substr(0, word.size()) != word || record[word.size()] != ' ')
    return false;
  std::string_view digits = record.substr(word.size() + 1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return error == std::errc{} && end == digits.data() + digits.size() && count <= most;
}

// Nothing but digits comes before the space, so that a plain record's marks lie in its text.
bool ReadLine(std::string_view record, bool plain, char* text, KeptLine& line) {
  unsigned position = 0;
  const char* last = record.data() + record.size();
  auto [space, error] = std::from_chars(record.data(), last, position);
  if (error != std::errc{} || space == record.data() || space == last || *space != ' ') return false;
  std::string_view unescaped;
  if (!Unescape(std::string_view(space + 1, static_cast<std::size_t>(last - space - 1)), plain, kLongestKeptLine, text, unescaped)) return false;
  // A line without result is 0; any other position stands inside its line.
  if (position >= unescaped.size() && position != 0) return false;
  line = {unescaped, static_cast<std::uint16_t>(position)};
  return true;
}

bool ReadAll(Records& records, KeptResultsSink& sink) {
  std::array<char, std::max(kLongestKeptLine, kLongestKeptExpression) + 1> text;
  std::string_view record;
  bool plain = true;
  if (!records.Next(record, plain) || record != kHeading) return false;
  std::size_t count = 0;
  if (!records.Next(record, plain) || !ReadCount(record, "lines", sink.mostLines, count)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    KeptLine line;
    if (!records.Next(record, plain) || !ReadLine(record, plain, text.data(), line) || !sink.line(line)) return false;
  }
  if (!records.Next(record, plain) || !ReadCount(record, "history", sink.mostExpressions, count)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view expression;
    if (!records.Next(record, plain) || !Unescape(record, plain, kLongestKeptExpression, text.data(), expression) ||
        !sink.expression(expression))
      return false;
  }
  // Anything after the history is not ours.
  return records.AtEnd();
}

bool Put(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool PutCount(std::FILE* out, std::string_view word, std::size_t count) {
  return std::fprintf(out, "%.*s %zu\n", static_cast<int>(word.size()), word.data(), count) > 0;
}

// The records are gathered into writes of about kBufferSize each.
bool WriteAll(std::FILE* out, const KeptResultsSource& source) {
  if (!Put(out, kHeading) || !Put(out, "\n") || !PutCount(out, "lines", source.lineCount)) return false;
  std::string records;
  records.reserve(kBufferSize + kLongestRecord);
  auto putIfFull = [&] {
    bool put = records.size() < kBufferSize || Put(out, records);
    if (records.size() >= kBufferSize) records.clear();
    return put;
  };
  for (std::size_t i = 0; i < source.lineCount; ++i) {
    KeptLine line = source.line(i);
    std::array<char, 8> position;
    records.append(position.data(), std::to_chars(position.begin(), position.end(), line.resultPosition).ptr);
    records.push_back(' ');
    AppendEscaped(line.text, records);
    records.push_back('\n');
    if (!putIfFull()) return false;
  }
  if (!Put(out, records) || !PutCount(out, "history", source.expressionCount)) return false;
  records.clear();
  for (std::size_t i = 0; i < source.expressionCount; ++i) {
    AppendEscaped(source.expression(i), records);
    records.push_back('\n');
    if (!putIfFull()) return false;
  }
  return Put(out, records);
}

}  // namespace

KeptReading ReadKeptResults(const std::string& path, KeptResultsSink& sink) {
  // Not blocking, so that a named pipe put in the file's place is refused, not waited on.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return errno == ENOENT ? KeptReading::Missing : KeptReading::Refused;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > kLargestKeptFile)
    return KeptReading::Refused;
  Records records(file.get());
  return ReadAll(records, sink) ? KeptReading::Read : KeptReading::Refused;
}

bool WriteKeptResults(const std::string& path, const KeptResultsSource& source) {
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  return replacement.Commit([&source](std::FILE* out) { return WriteAll(out, source); });
}

std::string KeptResultsPath() {
  std::string directory = StateDirectory();
  return directory.empty() ? "" : directory + "/results";
}
