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
#include <optional>
#include <random>

#include "platform/profile/DirectoryLock.h"
#include "platform/profile/FileReplacement.h"
#include "platform/profile/SettingsDirectory.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::string_view kHeading = "Reckoner results 2";
constexpr std::string_view kFirstHeading = "Reckoner results 1";
constexpr std::string_view kSetAsideName = ".unreadable";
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
  Records(int descriptor, std::uintmax_t largest)
      : m_descriptor(descriptor), m_largest(largest), m_buffer(new char[kBufferSize]) {}

  // The next record, without its line feed, valid until the next call; a NUL takes the line
  // feed's place. `plain` says that it holds neither a backslash nor a NUL: nothing in it is
  // escaped. False at the end of the file, for a last record without a line feed (a truncated
  // file), for a record longer than kLongestRecord, and when the file cannot be read or grows
  // beyond its largest size.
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
      if (m_total > m_largest) {
        m_failed = true;
        return false;
      }
      m_end += static_cast<std::size_t>(count);
      return true;
    }
  }

  int m_descriptor;
  std::uintmax_t m_largest;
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
bool ReadCount(std::string_view record, std::string_view word, std::uint64_t most, std::uint64_t& count) {
  if (record.size() <= word.size() + 1 || record.substr(0, word.size()) != word || record[word.size()] != ' ')
    return false;
  std::string_view digits = record.substr(word.size() + 1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return error == std::errc{} && end == digits.data() + digits.size() && count <= most;
}

// "kept <file number> <number of the first line>".
bool ReadFileMark(std::string_view record, std::uint64_t& file, std::uint64_t& first) {
  constexpr std::string_view kWord = "kept ";
  if (!record.starts_with(kWord)) return false;
  const char* last = record.data() + record.size();
  auto [space, error] = std::from_chars(record.data() + kWord.size(), last, file);
  if (error != std::errc{} || space == last || *space != ' ') return false;
  auto [end, secondError] = std::from_chars(space + 1, last, first);
  // The numbers of the lines after it must stay numbers.
  return secondError == std::errc{} && end == last && first <= UINT64_MAX / 2;
}

// Nothing but digits comes before the space, so that a plain record's marks lie in its text.
bool ReadLine(std::string_view record, bool plain, char* text, KeptLine& line) {
  unsigned position = 0;
  const char* last = record.data() + record.size();
  auto [space, error] = std::from_chars(record.data(), last, position);
  if (error != std::errc{} || space == record.data() || space == last || *space != ' ') return false;
  std::string_view unescaped;
  if (!Unescape(std::string_view(space + 1, static_cast<std::size_t>(last - space - 1)), plain, kLongestKeptLine, text, unescaped)) return false;
  // A line without result is 0; any other position stands inside its line, at the start of a
  // character: a recalled result must not begin with half of one.
  if (position != 0 && (position >= unescaped.size() ||
                        platform::CharacterBoundary(unescaped, position, platform::Snap::Backward) != position))
    return false;
  line = {unescaped, static_cast<std::uint16_t>(position)};
  return true;
}

// The records of a kept file in their order, each checked against its bounds.
class KeptFileReader {
 public:
  KeptFileReader(int descriptor, std::size_t mostLines, std::size_t mostExpressions)
      : m_records(descriptor, LargestKeptFile(mostLines, mostExpressions)),
        m_mostLines(mostLines),
        m_mostExpressions(mostExpressions) {}

  // The heading, the file's number and its first line's number, and how many lines follow.
  bool Begin(std::uint64_t& file, std::uint64_t& first, std::uint64_t& lines) {
    if (!m_records.Next(m_record, m_plain)) return false;
    file = first = 0;
    if (m_record == kHeading) {
      if (!m_records.Next(m_record, m_plain) || !ReadFileMark(m_record, file, first)) return false;
    } else if (m_record != kFirstHeading) {
      return false;
    }
    return m_records.Next(m_record, m_plain) && ReadCount(m_record, "lines", m_mostLines, lines);
  }
  bool NextLine(KeptLine& line) { return m_records.Next(m_record, m_plain) && ReadLine(m_record, m_plain, m_text.data(), line); }
  bool History(std::uint64_t& expressions) {
    return m_records.Next(m_record, m_plain) && ReadCount(m_record, "history", m_mostExpressions, expressions);
  }
  bool NextExpression(std::string_view& expression) {
    return m_records.Next(m_record, m_plain) &&
           Unescape(m_record, m_plain, kLongestKeptExpression, m_text.data(), expression);
  }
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

bool ReadAll(KeptFileReader& reader, KeptResultsSink& sink, KeptFileMark& mark) {
  std::uint64_t first = 0, lines = 0, expressions = 0;
  if (!reader.Begin(mark.file, first, lines)) return false;
  for (std::uint64_t i = 0; i < lines; ++i) {
    KeptLine line;
    if (!reader.NextLine(line) || !sink.line(line)) return false;
  }
  if (!reader.History(expressions)) return false;
  for (std::uint64_t i = 0; i < expressions; ++i) {
    std::string_view expression;
    if (!reader.NextExpression(expression) || !sink.expression(expression)) return false;
  }
  mark.fromFile = true;
  mark.end = first + lines;
  return reader.AtEnd();
}

bool Put(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool PutCount(std::FILE* out, std::string_view word, std::uint64_t count) {
  return std::fprintf(out, "%.*s %llu\n", static_cast<int>(word.size()), word.data(),
                      static_cast<unsigned long long>(count)) > 0;
}

// The records of one file gathered into writes of about kBufferSize each.
class RecordWriter {
 public:
  explicit RecordWriter(std::FILE* out) : m_out(out) { m_records.reserve(kBufferSize + kLongestRecord); }

  bool Line(const KeptLine& line) {
    std::array<char, 8> position;
    m_records.append(position.data(), std::to_chars(position.begin(), position.end(), line.resultPosition).ptr);
    m_records.push_back(' ');
    return Text(line.text);
  }
  bool Text(std::string_view text) {
    AppendEscaped(text, m_records);
    m_records.push_back('\n');
    return m_records.size() < kBufferSize || Flush();
  }
  bool Count(std::string_view word, std::uint64_t count) { return Flush() && PutCount(m_out, word, count); }
  bool Flush() {
    bool put = Put(m_out, m_records);
    m_records.clear();
    return put;
  }

 private:
  std::FILE* m_out;
  std::string m_records;
};

// A new file's number: any but 0, which stands for a file of the first version.
std::uint64_t NewFileNumber() {
  std::random_device device;
  std::uint64_t number = 0;
  while (number == 0) number = (std::uint64_t{device()} << 32) ^ device();
  return number;
}

// How a save puts the file there now and the session together.
struct MergePlan {
  std::uint64_t file = 0;
  std::uint64_t first = 0;           // the number of the new file's first line
  std::uint64_t othersSkipped = 0;   // the file's first lines that are not kept
  std::uint64_t othersKept = 0;
  std::size_t addedFirst = 0;        // the session's first line that is kept
  std::size_t ownExpressions = 0;    // the session's newest expressions that are kept
};

MergePlan PlanMerge(const KeptSession& session, bool existing, std::uint64_t file, std::uint64_t first,
                    std::uint64_t lines) {
  MergePlan plan;
  plan.file = existing ? file : NewFileNumber();
  std::uint64_t end = existing ? first + lines : 0;
  std::size_t shown = std::min(session.shownLines, session.list.lineCount);
  plan.addedFirst = shown;
  plan.ownExpressions = std::min(session.ownExpressions, session.list.expressionCount);
  if (existing) {
    bool sameFile = session.shown.fromFile && session.shown.file == file;
    if (sameFile && session.emptied && session.shown.end > first)
      plan.othersSkipped = std::min<std::uint64_t>(session.shown.end - first, lines);
    plan.othersKept = lines - plan.othersSkipped;
  } else {
    // Nothing there holds what the window showed (it was set aside, or deleted by hand): the
    // window keeps all of it.
    plan.addedFirst = 0;
    plan.ownExpressions = session.list.expressionCount;
  }
  plan.ownExpressions = std::min(plan.ownExpressions, session.mostExpressions);
  std::uint64_t total = plan.othersKept + (session.list.lineCount - plan.addedFirst);
  if (total > session.mostLines) {
    std::uint64_t over = total - session.mostLines;
    std::uint64_t fromOthers = std::min(over, plan.othersKept);
    plan.othersSkipped += fromOthers;
    plan.othersKept -= fromOthers;
    plan.addedFirst += static_cast<std::size_t>(over - fromOthers);
  }
  // The window's own lines are numbered after the file's.
  std::size_t ownFirst = existing ? shown : 0;
  plan.first = plan.othersKept > 0 ? first + plan.othersSkipped : end + (plan.addedFirst - ownFirst);
  return plan;
}

// What went wrong inside a write, beyond what the file system says.
struct MergeTrouble {
  bool existingDamaged = false;
  bool lineTooLong = false;
};

// The new file: the plan's lines of `existing` (nullptr: none), then the session's, then the
// session's expressions and as many of the existing's as fit.
bool WriteMerged(std::FILE* out, KeptFileReader* existing, const MergePlan& plan, const KeptSession& session,
                 MergeTrouble& trouble) {
  RecordWriter writer(out);
  if (!Put(out, kHeading) || !Put(out, "\n") || std::fprintf(out, "kept %llu %llu\n", static_cast<unsigned long long>(plan.file),
                                                             static_cast<unsigned long long>(plan.first)) <= 0)
    return false;
  std::size_t added = session.list.lineCount - plan.addedFirst;
  if (!writer.Count("lines", plan.othersKept + added)) return false;
  auto damaged = [&trouble] {
    trouble.existingDamaged = true;
    return false;
  };
  KeptLine line;
  for (std::uint64_t i = 0; i < plan.othersSkipped; ++i) {
    if (!existing->NextLine(line)) return damaged();
  }
  for (std::uint64_t i = 0; i < plan.othersKept; ++i) {
    if (!existing->NextLine(line)) return damaged();
    if (!writer.Line(line)) return false;
  }
  for (std::size_t i = plan.addedFirst; i < session.list.lineCount; ++i) {
    line = session.list.line(i);
    if (line.text.size() > kLongestKeptLine) {
      trouble.lineTooLong = true;
      return false;
    }
    if (!writer.Line(line)) return false;
  }
  std::uint64_t existingExpressions = 0;
  if (existing && !existing->History(existingExpressions)) return damaged();
  std::size_t own = plan.ownExpressions;
  std::uint64_t others = std::min<std::uint64_t>(existingExpressions, session.mostExpressions - own);
  if (!writer.Count("history", own + others)) return false;
  for (std::size_t i = 0; i < own; ++i) {
    std::string_view expression = session.list.expression(i);
    if (expression.size() > kLongestKeptExpression) {
      trouble.lineTooLong = true;
      return false;
    }
    if (!writer.Text(expression)) return false;
  }
  std::string_view expression;
  for (std::uint64_t i = 0; i < existingExpressions; ++i) {
    if (!existing->NextExpression(expression)) return damaged();
    if (i < others && !writer.Text(expression)) return false;
  }
  // An existing file with anything after its history is not one of ours.
  if (existing && !existing->AtEnd()) return damaged();
  return writer.Flush();
}

KeptTrouble TroubleOf(const FileReplacement& replacement) {
  if (replacement.FailedAt() == FileReplacement::Failure::Directory)
    return {KeptProblem::FolderUnusable, replacement.Error(), replacement.Directory()};
  return {KeptProblem::NotWritten, replacement.Error(), {}};
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Renames `from` to `to` unless `to` is there, when it fails with EEXIST. Where the system cannot
// refuse the replacement itself (the browser's file system), the look before the rename is enough:
// every window that sets a file aside holds the folder's lock.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
  struct stat status {};
  if (::lstat(to.c_str(), &status) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// SetAsideKeptResults with the folder's lock held.
std::string MoveAside(const std::string& path, std::uint64_t device, std::uint64_t inode) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "";
  if (inode != 0 && (status.st_dev != device || status.st_ino != inode)) return "";
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::string aside = path + std::string(kSetAsideName) + (attempt == 1 ? "" : "-" + std::to_string(attempt));
    // Never over a file that is there: one set aside before stays as it is.
    if (RenameNoReplace(path, aside)) return aside;
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace

std::uintmax_t LargestKeptFile(std::size_t mostLines, std::size_t mostExpressions) {
  constexpr std::uintmax_t kNumber = 20;  // the digits of the largest 64-bit number
  constexpr std::uintmax_t kHeader = 32 + (6 + 2 * kNumber) + (6 + kNumber) + (8 + kNumber);
  constexpr std::uintmax_t kLine = 5 + 1 + 2 * kLongestKeptLine + 1;
  constexpr std::uintmax_t kExpression = 2 * kLongestKeptExpression + 1;
  return kHeader + kLine * mostLines + kExpression * mostExpressions;
}

KeptReadResult ReadKeptResults(const std::string& path, KeptResultsSink& sink) {
  KeptReadResult result;
  // Not blocking, so that a named pipe put in the file's place is refused, not waited on.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    int error = errno;
    if (error == ENOENT) return result;
    result.reading = KeptReading::Refused;
    // A part of the path that is no folder, or a folder that may not be looked into: no file of
    // ours can be there.
    if (error == ENOTDIR || (error == EACCES && ::access(DirectoryOf(path).c_str(), X_OK) != 0))
      result.trouble = {KeptProblem::FolderUnusable, error, DirectoryOf(path)};
    else
      result.trouble = {KeptProblem::NotOpened, error, {}};
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
      result.device = status.st_dev;
      result.inode = status.st_ino;
    }
    return result;
  }
  result.reading = KeptReading::Refused;
  result.trouble.problem = KeptProblem::Damaged;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.trouble = {KeptProblem::NotOpened, errno, {}};
    return result;
  }
  result.device = status.st_dev;
  result.inode = status.st_ino;
  if (!S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > LargestKeptFile(sink.mostLines, sink.mostExpressions))
    return result;
  KeptFileReader reader(file.get(), sink.mostLines, sink.mostExpressions);
  KeptFileMark mark;
  if (!ReadAll(reader, sink, mark)) return result;
  result.reading = KeptReading::Read;
  result.trouble = {};
  result.mark = mark;
  return result;
}

KeptSaveResult SaveKeptResults(const std::string& path, const KeptSession& session) {
  KeptSaveResult result;
  FileReplacement replacement;
  if (!replacement.Begin(path)) {
    result.trouble = TroubleOf(replacement);
    return result;
  }
  if (session.stillKeeping && !session.stillKeeping()) {
    result.saving = KeptSaving::NotKeeping;
    return result;
  }
  std::optional<KeptFileReader> existing;
  std::uint64_t file = 0, first = 0, lines = 0;
  if (std::FILE* old = replacement.Existing()) {
    existing.emplace(::fileno(old), session.mostLines, session.mostExpressions);
    struct stat status {};
    bool readable = ::fstat(::fileno(old), &status) == 0 &&
                    static_cast<std::uintmax_t>(status.st_size) <= LargestKeptFile(session.mostLines, session.mostExpressions) &&
                    existing->Begin(file, first, lines);
    if (!readable) {
      existing.reset();
      // A file that cannot be read back is never written over.
      if (MoveAside(path, status.st_dev, status.st_ino).empty()) {
        result.trouble = {KeptProblem::Damaged, 0, {}};
        return result;
      }
    }
  }
  for (;;) {
    MergePlan plan = PlanMerge(session, existing.has_value(), file, first, lines);
    MergeTrouble trouble;
    KeptFileReader* reader = existing ? &*existing : nullptr;
    if (replacement.Commit([&](std::FILE* out) { return WriteMerged(out, reader, plan, session, trouble); })) {
      result.saving = KeptSaving::Saved;
      return result;
    }
    if (trouble.lineTooLong) {
      result.trouble = {KeptProblem::LineTooLong, 0, {}};
      return result;
    }
    if (!trouble.existingDamaged) {
      result.trouble = TroubleOf(replacement);
      return result;
    }
    // Found damaged past its start: it goes aside whole, and the session is written alone.
    struct stat status {};
    ::fstat(::fileno(replacement.Existing()), &status);
    existing.reset();
    if (MoveAside(path, status.st_dev, status.st_ino).empty()) {
      result.trouble = {KeptProblem::Damaged, 0, {}};
      return result;
    }
  }
}

bool WriteKeptResults(const std::string& path, const KeptResultsSource& source) {
  KeptSession session;
  session.list = source;
  session.mostLines = source.lineCount;
  session.mostExpressions = source.expressionCount;
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  MergePlan plan = PlanMerge(session, false, 0, 0, 0);
  MergeTrouble trouble;
  return replacement.Commit([&](std::FILE* out) { return WriteMerged(out, nullptr, plan, session, trouble); });
}

void RemoveKeptResults(const std::string& path, const std::function<void()>& meanwhile) {
  DirectoryLock lock;
  // Without the folder there is nothing to remove, and nothing to wait for.
  lock.Take(DirectoryOf(path));
  if (meanwhile) meanwhile();
  ::unlink(path.c_str());
  ::unlink(FileReplacement::TemporaryOf(path).c_str());
}

std::string SetAsideKeptResults(const std::string& path, std::uint64_t device, std::uint64_t inode) {
  DirectoryLock lock;
  if (!lock.Take(DirectoryOf(path))) return "";
  return MoveAside(path, device, inode);
}

std::string KeptResultsPath() {
  std::string directory = StateDirectory();
  return directory.empty() ? "" : directory + "/results";
}
