#include "platform/profile/FileReplacement.h"

#include <fcntl.h>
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
  if (::stat(directory.c_str(), &status) == 0) {
    if (!S_ISDIR(status.st_mode)) errno = ENOTDIR;
    return S_ISDIR(status.st_mode);
  }
  std::size_t slash = directory.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(directory.substr(0, slash))) return false;
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

bool IsReadOnly(const struct stat& status, const std::string& path) {
  // The write bits decide even for the superuser, whom access() would let through.
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

FileReplacement::~FileReplacement() = default;

bool FileReplacement::Fail(Failure at, int error) {
  m_failedAt = at;
  m_error = error;
  return false;
}

bool FileReplacement::Begin(const std::string& path) {
  std::optional<ResolvedPath> resolved = FollowLinks(path);
  if (!resolved) {
    // A part of the path that is no directory: the file's directory cannot be there.
    m_directory = DirectoryOf(path);
    return Fail(errno == ENOTDIR ? Failure::Directory : Failure::File, errno);
  }
  m_target = resolved->path;
  m_directory = DirectoryOf(m_target);
  // A link names a file in a directory that its owner chose: none is made for it.
  if (!resolved->throughLink && !MakeDirectories(m_directory)) return Fail(Failure::Directory, errno);
  if (!m_lock.Take(m_directory)) return Fail(Failure::Directory, errno);
  return LookAtTheFile();
}

bool FileReplacement::LookAtTheFile() {
  struct stat status {};
  if (::lstat(m_target.c_str(), &status) != 0) return errno == ENOENT || Fail(Failure::File, errno);
  if (!S_ISREG(status.st_mode)) return Fail(Failure::File, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  if (IsReadOnly(status, m_target)) return Fail(Failure::File, EACCES);
  m_mode = status.st_mode & 07777;
  m_bKeepOwner = true;
  m_owner = status.st_uid;
  m_group = status.st_gid;
  // Opened without waiting, as a pipe put there in the meantime would make it wait.
  int descriptor = ::open(m_target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Fail(Failure::File, errno);
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0 || opened.st_ino != status.st_ino || opened.st_dev != status.st_dev) {
    ::close(descriptor);
    return Fail(Failure::File, EAGAIN);
  }
  m_existing.reset(::fdopen(descriptor, "r"));
  if (!m_existing) {
    int error = errno;
    ::close(descriptor);
    return Fail(Failure::File, error);
  }
  return true;
}

bool FileReplacement::Commit(const std::function<bool(std::FILE*)>& write) {
  if (m_lock.Descriptor() < 0) return m_failedAt != Failure::None ? false : Fail(Failure::Directory, EBADF);
  // One name for every writer: the lock keeps it to one at a time, and what a killed writer left
  // there is simply replaced.
  std::string temporary = TemporaryOf(m_target);
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return Fail(Failure::File, errno);
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return Fail(Failure::File, errno);
  std::unique_ptr<std::FILE, FileCloser> out(::fdopen(descriptor, "w"));
  if (!out) {
    int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Fail(Failure::File, error);
  }
  // The first step that fails gives its error number; a write that failed without one (the
  // content could not be read) says EIO.
  int error = 0;
  auto step = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
    return done;
  };
  errno = 0;
  struct stat created {};
  bool written = step(write(out.get())) && step(std::fflush(out.get()) == 0) && step(::fstat(descriptor, &created) == 0);
  // A file rewritten by another user, the superuser say, stays its owner's, or is not rewritten.
  if (written && m_bKeepOwner && (created.st_uid != m_owner || created.st_gid != m_group))
    written = step(::fchown(descriptor, m_owner, m_group) == 0);
  written = written && step(::fchmod(descriptor, m_mode) == 0) && step(::fsync(descriptor) == 0);
  written = step(std::fclose(out.release()) == 0) && written;
  if (!written || !step(::rename(temporary.c_str(), m_target.c_str()) == 0)) {
    ::unlink(temporary.c_str());
    return Fail(Failure::File, error);
  }
  // The rename itself lives in the directory: only once that is on the disk does the new file
  // survive a power loss.
  return ::fsync(m_lock.Descriptor()) == 0 || Fail(Failure::Directory, errno);
}
