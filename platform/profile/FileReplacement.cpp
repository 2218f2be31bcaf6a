#include "platform/profile/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace {

// As many links as the system itself follows before it calls a chain a loop.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file at the end of the links that start at `path`, and whether there were any; nothing when
// a link loops or looking at a name fails for a reason other than its absence.
struct ResolvedPath {
  std::string path;
  bool throughLink = false;
};

std::optional<ResolvedPath> FollowLinks(const std::string& path) {
  ResolvedPath resolved{path};
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (::lstat(resolved.path.c_str(), &status) != 0) {
      if (errno == ENOENT) return resolved;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return resolved;
    char target[PATH_MAX];
    ssize_t length = ::readlink(resolved.path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
    std::string next(target, static_cast<std::size_t>(length));
    resolved.path = next.front() == '/' ? next : DirectoryOf(resolved.path) + "/" + next;
    resolved.throughLink = true;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool MakeDirectories(const std::string& directory) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  std::size_t slash = directory.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(directory.substr(0, slash))) return false;
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

bool IsReadOnly(const struct stat& status, const std::string& path) {
  // The write bits decide even for the superuser, whom access() would let through.
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

FileReplacement::~FileReplacement() {
  if (m_directoryDescriptor >= 0) ::close(m_directoryDescriptor);
}

bool FileReplacement::Begin(const std::string& path) {
  std::optional<ResolvedPath> resolved = FollowLinks(path);
  if (!resolved) return false;
  m_target = resolved->path;
  m_directory = DirectoryOf(m_target);
  // A link names a file in a directory that its owner chose: none is made for it.
  if (!resolved->throughLink && !MakeDirectories(m_directory)) return false;
  return Lock() && LookAtTheFile();
}

bool FileReplacement::Lock() {
  m_directoryDescriptor = ::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_directoryDescriptor < 0) return false;
  while (::flock(m_directoryDescriptor, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool FileReplacement::LookAtTheFile() {
  struct stat status {};
  if (::lstat(m_target.c_str(), &status) != 0) return errno == ENOENT;
  if (!S_ISREG(status.st_mode) || IsReadOnly(status, m_target)) return false;
  m_mode = status.st_mode & 07777;
  m_bKeepOwner = true;
  m_owner = status.st_uid;
  m_group = status.st_gid;
  // Opened without waiting, as a pipe put there in the meantime would make it wait.
  int descriptor = ::open(m_target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0 || opened.st_ino != status.st_ino || opened.st_dev != status.st_dev) {
    ::close(descriptor);
    return false;
  }
  m_existing.reset(::fdopen(descriptor, "r"));
  if (!m_existing) ::close(descriptor);
  return m_existing != nullptr;
}

bool FileReplacement::Commit(const std::function<bool(std::FILE*)>& write) {
  if (m_directoryDescriptor < 0) return false;
  // One name for every writer: the lock keeps it to one at a time, and what a killed writer left
  // there is simply replaced.
  std::string temporary = m_target + ".new";
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return false;
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  std::unique_ptr<std::FILE, FileCloser> out(::fdopen(descriptor, "w"));
  if (!out) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return false;
  }
  struct stat created {};
  bool written = write(out.get()) && std::fflush(out.get()) == 0 && ::fstat(descriptor, &created) == 0;
  // A file rewritten by another user, the superuser say, stays its owner's, or is not rewritten.
  if (written && m_bKeepOwner && (created.st_uid != m_owner || created.st_gid != m_group))
    written = ::fchown(descriptor, m_owner, m_group) == 0;
  written = written && ::fchmod(descriptor, m_mode) == 0 && ::fsync(descriptor) == 0;
  written = std::fclose(out.release()) == 0 && written;
  if (!written || ::rename(temporary.c_str(), m_target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lives in the directory: only once that is on the disk does the new file
  // survive a power loss.
  return ::fsync(m_directoryDescriptor) == 0;
}
