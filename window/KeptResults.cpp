#include "window/KeptResults.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/profile/FileReplacement.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

constexpr std::string_view kHeading = "Reckoner results 1";
// An escaped text takes at most two bytes for each of its characters.
constexpr std::size_t kLongestRecord = 8 + 2 * kLongestKeptLine;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes, taken one record at a time.
class Records {
 public:
  explicit Records(std::string_view bytes) : m_rest(bytes) {}

  // The next record, without its line feed. False at the end of the file, for a last record
  // without a line feed (a truncated file), and for a record longer than kLongestRecord.
  bool Next(std::string_view& record) {
    std::size_t end = m_rest.find('\n');
    if (end == std::string_view::npos || end > kLongestRecord) return false;
    record = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 1);
    return true;
  }
  bool AtEnd() const { return m_rest.empty(); }

 private:
  std::string_view m_rest;
};

bool Unescape(std::string_view escaped, std::size_t longest, std::string& text) {
  text.clear();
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
    if (text.size() == longest) return false;
    text.push_back(c);
  }
  return true;
}

void Escape(std::string_view text, std::string& escaped) {
  escaped.clear();
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped.push_back(c);
    }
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

bool ReadLine(std::string_view record, KeptLine& line) {
  std::size_t space = record.find(' ');
  if (space == std::string_view::npos || space == 0) return false;
  unsigned position = 0;
  auto [end, error] = std::from_chars(record.data(), record.data() + space, position);
  if (error != std::errc{} || end != record.data() + space) return false;
  if (!Unescape(record.substr(space + 1), kLongestKeptLine, line.text)) return false;
  // A line without result is 0; any other position stands inside its line.
  if (position >= line.text.size() && position != 0) return false;
  line.resultPosition = static_cast<std::uint16_t>(position);
  return true;
}

bool ReadAll(std::string_view bytes, std::size_t mostLines, std::size_t mostExpressions, KeptResults& kept) {
  Records records(bytes);
  std::string_view record;
  if (!records.Next(record) || record != kHeading) return false;
  std::size_t count = 0;
  if (!records.Next(record) || !ReadCount(record, "lines", mostLines, count)) return false;
  kept.lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    KeptLine line;
    if (!records.Next(record) || !ReadLine(record, line)) return false;
    kept.lines.push_back(std::move(line));
  }
  if (!records.Next(record) || !ReadCount(record, "history", mostExpressions, count)) return false;
  kept.history.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string expression;
    if (!records.Next(record) || !Unescape(record, kLongestKeptExpression, expression)) return false;
    kept.history.push_back(std::move(expression));
  }
  // Anything after the history is not ours.
  return records.AtEnd();
}

bool WriteAll(std::FILE* out, const KeptResults& kept) {
  std::string escaped;
  if (std::fprintf(out, "%.*s\nlines %zu\n", static_cast<int>(kHeading.size()), kHeading.data(), kept.lines.size()) < 0)
    return false;
  for (const KeptLine& line : kept.lines) {
    Escape(line.text, escaped);
    if (std::fprintf(out, "%u ", static_cast<unsigned>(line.resultPosition)) < 0) return false;
    if (std::fwrite(escaped.data(), 1, escaped.size(), out) != escaped.size() || std::fputc('\n', out) == EOF)
      return false;
  }
  if (std::fprintf(out, "history %zu\n", kept.history.size()) < 0) return false;
  for (const std::string& expression : kept.history) {
    Escape(expression, escaped);
    if (std::fwrite(escaped.data(), 1, escaped.size(), out) != escaped.size() || std::fputc('\n', out) == EOF)
      return false;
  }
  return true;
}

}  // namespace

KeptReading ReadKeptResults(const std::string& path, std::size_t mostLines, std::size_t mostExpressions,
                            KeptResults& kept) {
  kept = {};
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? KeptReading::Missing : KeptReading::Refused;
  if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > kLargestKeptFile)
    return KeptReading::Refused;
  // Bounded by the size checked above, the file is read in one go.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  bool read = file && std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
              std::fgetc(file.get()) == EOF && !std::ferror(file.get());
  if (!read || !ReadAll(bytes, mostLines, mostExpressions, kept)) {
    kept = {};
    return KeptReading::Refused;
  }
  return KeptReading::Read;
}

bool WriteKeptResults(const std::string& path, const KeptResults& kept) {
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  return replacement.Commit([&kept](std::FILE* out) { return WriteAll(out, kept); });
}

std::string KeptResultsPath() {
  std::string directory = StateDirectory();
  return directory.empty() ? "" : directory + "/results";
}
