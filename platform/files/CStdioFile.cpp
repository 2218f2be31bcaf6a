#include "platform/files/CStdioFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions/CException.h"

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kSmallestBuffer = 256;

// A small file needs no more room than itself, and one byte more finds its end in the same read.
// A file that says it is empty may still have something to read (those of /proc do).
std::size_t BufferSizeFor(const struct stat& status) {
  if (!S_ISREG(status.st_mode) || status.st_size < 0 || static_cast<std::size_t>(status.st_size) >= kBufferSize)
    return kBufferSize;
  return std::max(static_cast<std::size_t>(status.st_size) + 1, kSmallestBuffer);
}
}  // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(int fileDescriptor) : m_hFile(fileDescriptor), m_buffer(kBufferSize) {}

CStdioFile::~CStdioFile() { Close(); }

BOOL CStdioFile::Open(const char* path, UINT openFlags) {
  Close();
  // Opening a named pipe would wait for a writer; reads wait again once it is open. Without a
  // writer, a pipe opened at once reads as empty.
  int waiting = (openFlags & waitForWriter) ? 0 : O_NONBLOCK;
  int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | waiting);
  if (descriptor < 0) return FALSE;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode) ||
      ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    int reason = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(descriptor);
    errno = reason;
    return FALSE;
  }
  m_bRegular = S_ISREG(status.st_mode);
  m_buffer = std::vector<char>(BufferSizeFor(status));
  m_hFile = descriptor;
  m_bOwnsFile = true;
  return TRUE;
}

void CStdioFile::Close() {
  if (m_bOwnsFile && m_hFile >= 0) ::close(m_hFile);
  m_hFile = -1;
  m_bOwnsFile = false;
  m_bRegular = false;
  m_bAtEnd = false;
  m_nNext = m_nEnd = 0;
}

void CStdioFile::SetBeforeRead(std::function<bool()> beforeRead) { m_beforeRead = std::move(beforeRead); }

bool CStdioFile::FillBuffer() {
  if (m_bAtEnd || m_hFile < 0) return false;
  if (m_beforeRead && !m_beforeRead()) return false;
  for (;;) {
    ssize_t count = ::read(m_hFile, m_buffer.data(), m_buffer.size());
    if (count > 0) {
      m_nNext = 0;
      m_nEnd = static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      m_bAtEnd = true;
      return false;
    }
    if (errno != EINTR) throw CFileException(CFileException::generic, errno);
  }
}

int CStdioFile::PeekByte() {
  if (m_nNext == m_nEnd && !FillBuffer()) return -1;
  return static_cast<unsigned char>(m_buffer[m_nNext]);
}

char* CStdioFile::ReadString(char* buffer, UINT size) { return ReadLine(buffer, size) == 0 ? nullptr : buffer; }

UINT CStdioFile::ReadLine(char* buffer, UINT size) {
  if (size == 0) return 0;
  UINT count = 0;
  while (count + 1 < size) {
    int byte = PeekByte();
    if (byte < 0) break;
    ++m_nNext;
    if (byte == '\r' && PeekByte() == '\n') continue;
    buffer[count++] = static_cast<char>(byte);
    if (byte == '\n') break;
  }
  buffer[count] = '\0';
  return count;
}
