#include "platform/help/HelpDocument.h"

#include <charconv>
#include <string_view>

#include "platform/exceptions/CException.h"
#include "platform/files/CStdioFile.h"

namespace {

constexpr UINT kPieceSize = 4096;
constexpr std::string_view kTopicMark = ":topic";

// Reads a document in pieces of at most kPieceSize - 1 bytes: a line longer than that comes in
// several, and only the first piece of a line decides what kind of line it is.
class HelpReader {
 public:
  bool Open(const std::string& path) { return m_file.Open(path.c_str(), CStdioFile::modeRead | CStdioFile::typeText); }

  bool NextPiece() {
    m_bLineStart = m_bLineEnded;
    if (m_file.ReadString(m_piece, kPieceSize) == nullptr) return false;
    m_text = m_piece;
    m_bLineEnded = !m_text.empty() && m_text.back() == '\n';
    return true;
  }
  std::string_view Piece() const { return m_text; }
  bool LineStart() const { return m_bLineStart; }
  // The piece as one whole line without its line feed, for the lines that must be short.
  std::string_view Line() const { return m_bLineEnded ? m_text.substr(0, m_text.size() - 1) : m_text; }

 private:
  CStdioFile m_file;
  char m_piece[kPieceSize];
  std::string_view m_text;
  bool m_bLineStart = true;
  bool m_bLineEnded = true;
};

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHeader(std::string_view line) {
  // Editors on some desktops start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  return TrimBlanks(line) == kHelpDocumentHeader;
}

// topic -> ":topic" blanks number [ blanks title ]; nothing when the number does not read.
std::optional<HelpTopic> ParseTopicLine(std::string_view line) {
  std::string_view rest = TrimBlanks(line.substr(kTopicMark.size()));
  HelpTopic topic;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), topic.context);
  std::string_view title(end, rest.data() + rest.size() - end);
  if (error != std::errc{} || end == rest.data() || (!title.empty() && title.front() != ' ' && title.front() != '\t'))
    return std::nullopt;
  topic.title = TrimBlanks(title);
  return topic;
}

void AppendText(HelpTopic& topic, std::string_view piece, bool lineStart) {
  if (lineStart && piece.starts_with("::")) piece.remove_prefix(1);
  // Empty lines before the first line of text are not part of the topic.
  if (topic.text.empty() && piece == "\n") return;
  std::size_t room = kLongestTopic - std::min(kLongestTopic, topic.text.size());
  topic.text.append(piece.substr(0, room));
}

void FinishText(HelpTopic& topic) {
  // The last line ends with a line feed like the others, within the bound.
  if (!topic.text.empty() && topic.text.back() != '\n') {
    if (topic.text.size() == kLongestTopic) topic.text.pop_back();
    topic.text.push_back('\n');
  }
  while (topic.text.ends_with("\n\n")) topic.text.pop_back();
}

bool IsTopicLine(std::string_view piece) {
  return piece.starts_with(kTopicMark) && piece.size() > kTopicMark.size() &&
         (piece[kTopicMark.size()] == ' ' || piece[kTopicMark.size()] == '\t');
}

std::optional<HelpTopic> FindTopic(HelpReader& reader, DWORD context) {
  std::optional<HelpTopic> found;
  bool directiveLine = false;
  while (reader.NextPiece()) {
    std::string_view piece = reader.Piece();
    if (reader.LineStart()) {
      directiveLine = piece.starts_with(':') && !piece.starts_with("::");
      if (directiveLine && IsTopicLine(piece)) {
        if (found) break;
        std::optional<HelpTopic> topic = ParseTopicLine(reader.Line());
        if (topic && topic->context == context) found = std::move(topic);
      }
    }
    if (found && !directiveLine) AppendText(*found, piece, reader.LineStart());
  }
  if (found) FinishText(*found);
  return found;
}

}  // namespace

bool IsHelpDocument(const std::string& path) {
  HelpReader reader;
  try {
    return reader.Open(path) && reader.NextPiece() && IsHeader(reader.Line());
  } catch (const CFileException&) {
    return false;
  }
}

std::optional<HelpTopic> ReadHelpTopic(const std::string& path, DWORD context) {
  HelpReader reader;
  try {
    if (!reader.Open(path) || !reader.NextPiece() || !IsHeader(reader.Line())) return std::nullopt;
    return FindTopic(reader, context);
  } catch (const CFileException&) {
    return std::nullopt;
  }
}
