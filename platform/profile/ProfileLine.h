#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// One line of a settings file, as far as the profile rules read it.
struct ProfileLine {
  enum class Kind { Blank, Other, Section, Entry };
  Kind kind = Kind::Other;
  std::string_view name;   // the section's or the entry's name, trimmed
  std::string_view value;  // the entry's value, trimmed
};

// line -> blanks | "[" name [ "]" rest ] | ";" comment | name "=" value | anything else
ProfileLine ParseProfileLine(std::string_view line);

// Reads a settings file line by line in bounded memory, whatever the file holds: a line is parsed
// from its first kParsedLength bytes, and the rest of a longer line is skipped, or copied through
// untouched when the file is rewritten.
class ProfileLineReader {
 public:
  static constexpr std::size_t kParsedLength = 4096;

  explicit ProfileLineReader(std::FILE* file) : m_file(file) {}

  // Moves to the next line; false at the end of the file.
  bool Next();
  // The current line's first bytes, without its line feed.
  std::string_view Head() const { return m_head; }
  // Writes the whole current line as it was read, its line feed included.
  bool CopyLineTo(std::FILE* out);
  // Whether the current line ended with a line feed, known for sure once it has been copied.
  bool HasLineFeed() const { return m_bHasLineFeed; }

 private:
  bool PassRest(std::FILE* out);

  std::FILE* m_file;
  std::string m_head;
  bool m_bRestPending = false;
  bool m_bHasLineFeed = false;
};
