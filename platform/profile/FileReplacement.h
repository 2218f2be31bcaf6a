#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/profile/DirectoryLock.h"

// Replaces one file as a whole: its new content is written beside it and renamed over it, so that
// a crash or a power loss leaves the old file or the new one, never a part. Writers of the same
// directory take turns: each holds the directory's lock from reading the file to renaming the new
// one, so that no change of another writer is lost. A killed writer leaves at most one temporary
// file, which the next writer takes over.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // Finds the file `path` names and waits for its directory's lock. A link stays a link: the file
  // it names is the one replaced, created in its directory if missing. The directories of a path
  // without links are created where missing. False when any of it fails: a link that loops, any
  // failure to look at the file but its absence, a file that is no regular file, or that cannot
  // be read or written.
  bool Begin(const std::string& path);

  // The file as it is, to read from; nullptr when there is none yet.
  std::FILE* Existing() const { return m_existing.get(); }

  // Writes the new content through `write`, gives it the old file's mode and owner, puts it in
  // place and flushes the directory. False when `write` or any step fails; then the old file
  // stays, but for a failed flush of the directory after the new file is in place.
  bool Commit(const std::function<bool(std::FILE*)>& write);

  // Where the last Begin or Commit failed: at the directory (it could not be made, opened or
  // locked) or at the file itself; and the system's error number of the step that failed.
  enum class Failure { None, Directory, File };
  Failure FailedAt() const { return m_failedAt; }
  int Error() const { return m_error; }
  // The directory whose lock is held, once Begin has found it.
  const std::string& Directory() const { return m_directory; }
  // The name of the new content while it is written: what a killed writer leaves behind.
  static std::string TemporaryOf(const std::string& path) { return path + ".new"; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool LookAtTheFile();
  bool Fail(Failure at, int error);

  std::string m_target;
  std::string m_directory;
  DirectoryLock m_lock;
  std::unique_ptr<std::FILE, FileCloser> m_existing;
  mode_t m_mode = 0600;
  bool m_bKeepOwner = false;
  uid_t m_owner = 0;
  gid_t m_group = 0;
  Failure m_failedAt = Failure::None;
  int m_error = 0;
};
