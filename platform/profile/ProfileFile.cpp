#include "platform/profile/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/profile/AsciiCase.h"
#include "platform/profile/FileReplacement.h"
#include "platform/profile/ProfileLine.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens only regular files, and without waiting: a settings name that turns out to be a pipe or a
// device must give the defaults, not hang the program.
File OpenRegularFile(const std::string& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  ::fcntl(descriptor, F_SETFL, O_RDONLY);
  File file(::fdopen(descriptor, "r"));
  if (!file) ::close(descriptor);
  return file;
}

bool IsEntry(const ProfileLine& line, const char* entry) {
  return line.kind == ProfileLine::Kind::Entry && entry != nullptr && EqualsIgnoringCase(line.name, entry);
}

bool HasLineBreak(const char* text) {
  return text != nullptr && std::string_view(text).find_first_of("\r\n") != std::string_view::npos;
}

// Where the change goes, found by a first reading of the file.
struct ChangePlan {
  long entryLine = -1;   // the first line holding the entry in a section of that name
  long sectionEnd = -1;  // the last non-blank line of the first such section: its header at least
  const char* lineEnd = "\n";
};

ChangePlan PlanChange(std::FILE* file, std::string_view section, const char* entry) {
  ChangePlan plan;
  ProfileLineReader reader(file);
  bool inSection = false;
  bool inFirstSection = false;
  for (long index = 0; reader.Next(); ++index) {
    // A file written with CR-LF lines gets its new lines written the same way.
    if (index == 0 && !reader.Head().empty() && reader.Head().back() == '\r') plan.lineEnd = "\r\n";
    ProfileLine line = ParseProfileLine(reader.Head());
    if (line.kind == ProfileLine::Kind::Section) {
      inSection = EqualsIgnoringCase(line.name, section);
      inFirstSection = inSection && plan.sectionEnd < 0;
      if (inFirstSection) plan.sectionEnd = index;
      continue;
    }
    if (inFirstSection && line.kind != ProfileLine::Kind::Blank) plan.sectionEnd = index;
    if (inSection && plan.entryLine < 0 && IsEntry(line, entry)) plan.entryLine = index;
  }
  return plan;
}

// The new file's text is written through this, which remembers whether the text so far ends a
// line: a last line without a line feed must get one before anything is added after it.
class ProfileWriter {
 public:
  explicit ProfileWriter(std::FILE* out) : m_out(out) {}

  void Copy(ProfileLineReader& reader) {
    m_bFailed |= !reader.CopyLineTo(m_out);
    m_bAtLineStart = reader.HasLineFeed();
    m_bEmpty = false;
  }
  void Line(std::string_view text, const char* lineEnd) {
    if (!m_bAtLineStart) Write(lineEnd);
    Write(text);
    Write(lineEnd);
    m_bAtLineStart = true;
    m_bEmpty = false;
  }
  bool Empty() const { return m_bEmpty; }
  bool Failed() const { return m_bFailed; }

 private:
  void Write(std::string_view text) { m_bFailed |= std::fwrite(text.data(), 1, text.size(), m_out) != text.size(); }

  std::FILE* m_out;
  bool m_bAtLineStart = true;
  bool m_bEmpty = true;
  bool m_bFailed = false;
};

void WriteChangedText(std::FILE* in, ProfileWriter& writer, const ChangePlan& plan, std::string_view section,
                      const char* entry, const char* value) {
  std::string entryLine = entry != nullptr && value != nullptr ? std::string(entry) + "=" + value : "";
  bool inSection = false;
  if (in != nullptr) {
    ProfileLineReader reader(in);
    for (long index = 0; reader.Next(); ++index) {
      ProfileLine line = ParseProfileLine(reader.Head());
      if (line.kind == ProfileLine::Kind::Section) inSection = EqualsIgnoringCase(line.name, section);
      bool removed = inSection && (entry == nullptr || (value == nullptr && IsEntry(line, entry)));
      if (removed) continue;
      if (index == plan.entryLine) {
        writer.Line(entryLine, plan.lineEnd);
        continue;
      }
      writer.Copy(reader);
      if (index == plan.sectionEnd && plan.entryLine < 0 && value != nullptr) writer.Line(entryLine, plan.lineEnd);
    }
  }
  if (plan.sectionEnd < 0 && value != nullptr) {
    if (!writer.Empty()) writer.Line("", plan.lineEnd);
    writer.Line("[" + std::string(section) + "]", plan.lineEnd);
    writer.Line(entryLine, plan.lineEnd);
  }
}

}  // namespace

std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view section,
                                            std::string_view entry) {
  File file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  ProfileLineReader reader(file.get());
  bool inSection = false;
  while (reader.Next()) {
    ProfileLine line = ParseProfileLine(reader.Head());
    if (line.kind == ProfileLine::Kind::Section)
      inSection = EqualsIgnoringCase(line.name, section);
    else if (inSection && line.kind == ProfileLine::Kind::Entry && EqualsIgnoringCase(line.name, entry))
      return std::string(line.value);
  }
  return std::nullopt;
}

bool WriteProfileValue(const std::string& path, std::string_view section, const char* entry, const char* value) {
  if (path.empty() || HasLineBreak(entry) || HasLineBreak(value) ||
      section.find_first_of("\r\n") != std::string_view::npos)
    return false;
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  std::FILE* old = replacement.Existing();
  ChangePlan plan = old ? PlanChange(old, section, entry) : ChangePlan{};
  // A file that cannot be read to its end must not be replaced by one that lacks its content.
  if (old && std::ferror(old)) return false;
  bool removing = entry == nullptr || value == nullptr;
  if (removing && (entry == nullptr ? plan.sectionEnd : plan.entryLine) < 0) return true;
  if (old) std::rewind(old);
  return replacement.Commit([&](std::FILE* out) {
    ProfileWriter writer(out);
    WriteChangedText(old, writer, plan, section, entry, value);
    return !writer.Failed() && (old == nullptr || !std::ferror(old));
  });
}
