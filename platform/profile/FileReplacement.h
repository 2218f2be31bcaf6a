#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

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

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool Lock();
  bool LookAtTheFile();

  std::string m_target;
  std::string m_directory;
  int m_directoryDescriptor = -1;  // open while the lock is held
  std::unique_ptr<std::FILE, FileCloser> m_existing;
  mode_t m_mode = 0600;
  bool m_bKeepOwner = false;
  uid_t m_owner = 0;
  gid_t m_group = 0;
};
