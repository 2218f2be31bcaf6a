/*
 * Opens a directory and waits for an exclusive flock on its descriptor, which the destructor
 * closes to release the lock.
 */
#include "platform/profile/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

DirectoryLock::~DirectoryLock() {
  if (m_descriptor >= 0) ::close(m_descriptor);
}

bool DirectoryLock::Take(const std::string& directory) {
  int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  while (::flock(descriptor, LOCK_EX) != 0) {
    if (errno != EINTR) {
      // close may overwrite errno, which the caller reads after false.
      int error = errno;
      ::close(descriptor);
      errno = error;
      return false;
    }
  }
  m_descriptor = descriptor;
  return true;
}
