#include "frontends/terminal/input/DroppedPaths.h"

#include <filesystem>
#include <system_error>

namespace terminal {
namespace {

bool IsSeparator(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// A path that holds a NUL names no file, yet it was meant as one: it goes with the drop and is
// refused there, where its part before the NUL would open another file.
bool IsDroppedFile(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.find('\0') != std::string::npos) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A list of URIs, one a line, as terminals write them: taken whole, since a URI may hold quotes.
// Lines end with CR, LF or both, in any mix.
std::optional<std::vector<std::string>> UriLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && IsSeparator(line.back())) line.remove_suffix(1);
    while (!line.empty() && IsSeparator(line.front())) line.remove_prefix(1);
    if (line.empty()) continue;
    if (!line.starts_with("file://")) return std::nullopt;
    lines.emplace_back(line);
  }
  if (lines.empty()) return std::nullopt;
  return lines;
}

}  // namespace

std::vector<std::string> ShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char byte = text[i];
    if (IsSeparator(byte)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (byte == '\\' && i + 1 < text.size()) {
      word += text[++i];
    } else if (byte == '\'') {
      // Everything up to the closing quote as it stands.
      std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) close = text.size();
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
    } else if (byte == '"') {
      // Up to the closing quote, where a backslash keeps the next quote or backslash.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        word += text[i];
      }
    } else {
      word += byte;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::string> PathOfFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  std::string path;
  for (std::size_t i = slash; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  return path;
}

std::optional<std::vector<std::string>> DroppedPaths(std::string_view paste) {
  std::vector<std::string> paths;
  for (std::string& word : UriLines(paste).value_or(ShellWords(paste))) {
    if (std::optional<std::string> path = PathOfFileUri(word)) word = std::move(*path);
    if (!IsDroppedFile(word)) return std::nullopt;
    paths.push_back(std::move(word));
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace terminal
