/*
 * Cuts a settings file into lines and sorts each into a kind with its name and value. The parsed
 * views point into the text passed in, so those taken from a reader's head hold only until its
 * next move. Each line is read by a move and may then be copied once.
 */
#include "platform/profile/ProfileLine.h"

namespace {

std::string_view Trim(std::string_view text) {
  // The carriage return of a CR-LF line belongs to the line end, not to the value.
  constexpr std::string_view kBlanks = " \t\r";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

ProfileLine ParseProfileLine(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty()) return {ProfileLine::Kind::Blank, {}, {}};
  if (text.front() == ';') return {};
  if (text.front() == '[') {
    std::string_view name = text.substr(1);
    // Without a closing bracket the search gives npos and the name runs to the line's end: "[Intl"
    // names Intl.
    return {ProfileLine::Kind::Section, Trim(name.substr(0, name.find(']'))), {}};
  }
  // The first equals sign divides the line, so "a=b=c" has the name a and the value "b=c".
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view name = Trim(text.substr(0, equals));
  if (name.empty()) return {};
  return {ProfileLine::Kind::Entry, name, Trim(text.substr(equals + 1))};
}

bool ProfileLineReader::Next() {
  // A long line that was not copied still has its tail in the file, which would otherwise be read
  // as a line of its own.
  if (m_bRestPending) PassRest(nullptr);
  m_head.clear();
  m_bHasLineFeed = false;
  int c = 0;
  // The length is tested before reading, so no byte is taken from the file and then dropped.
  while (m_head.size() < kParsedLength && (c = std::getc(m_file)) != EOF) {
    if (c == '\n') {
      m_bHasLineFeed = true;
      return true;
    }
    m_head.push_back(static_cast<char>(c));
  }
  if (c == EOF) return !m_head.empty();
  m_bRestPending = true;
  return true;
}

bool ProfileLineReader::CopyLineTo(std::FILE* out) {
  if (std::fwrite(m_head.data(), 1, m_head.size(), out) != m_head.size()) return false;
  if (m_bRestPending) return PassRest(out);
  return !m_bHasLineFeed || std::fputc('\n', out) != EOF;
}

bool ProfileLineReader::PassRest(std::FILE* out) {
  m_bRestPending = false;
  int c;
  while ((c = std::getc(m_file)) != EOF) {
    if (out != nullptr && std::fputc(c, out) == EOF) return false;
    if (c == '\n') {
      m_bHasLineFeed = true;
      return true;
    }
  }
  return true;
}
