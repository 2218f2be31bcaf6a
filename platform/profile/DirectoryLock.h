#pragma once

#include <string>

// The lock of a directory that the writers of its files take turns with: held from a successful
// Take until the lock is destroyed. Every process that changes a file there through
// FileReplacement, or removes one, holds it meanwhile.
class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // Waits for the lock of `directory`; false, with errno set, when the directory cannot be opened
  // or locked.
  bool Take(const std::string& directory);
  // The open directory while the lock is held, -1 before.
  int Descriptor() const { return m_descriptor; }

 private:
  int m_descriptor = -1;
};
