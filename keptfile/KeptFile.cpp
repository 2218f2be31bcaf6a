#include "keptfile/KeptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include "keptfile/KeptRecords.h"
#include "platform/profile/DirectoryLock.h"
#include "platform/profile/FileReplacement.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

using keptfile::kHeading;
using keptfile::KeptFileReader;
using keptfile::Put;
using keptfile::RecordWriter;

constexpr std::string_view kSetAsideName = ".unreadable";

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
