#pragma once

#include <functional>
#include <vector>

#include "platform/base/Types.h"

// A file read in text mode: a carriage return directly before a line feed is dropped, so CR-LF
// lines read like LF lines. Reading is buffered in at most 64 KB, whatever the file's size.
class CStdioFile {
 public:
  // waitForWriter opens a named pipe as a command reads it: the open waits until a writer comes,
  // and the file ends when the last writer has gone.
  enum OpenFlags : UINT { modeRead = 0x0000, typeText = 0x4000, waitForWriter = 0x10000 };

  CStdioFile();
  // Reads from a descriptor that is already open (standard input); Close leaves it open.
  explicit CStdioFile(int fileDescriptor);
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;
  ~CStdioFile();

  // FALSE when the path is missing, unreadable or a directory; errno then says why. Pipes and
  // devices open without waiting for a writer, unless waitForWriter is given.
  BOOL Open(const char* path, UINT openFlags);
  // Whether the open file is a regular file: a pipe or a device may never end.
  bool IsRegularFile() const { return m_bRegular; }
  void Close();

  // Reads at most size - 1 characters, up to and including a line feed, and terminates them.
  // Returns nullptr when nothing was read; a read error throws CFileException.
  char* ReadString(char* buffer, UINT size);
  // The same read, telling how many characters it stored (a line may hold NUL bytes).
  UINT ReadLine(char* buffer, UINT size);

  // Called each time the file is about to ask the system for more data, which may block. When it
  // returns false nothing more is read, as at the end of the file.
  void SetBeforeRead(std::function<bool()> beforeRead);

 private:
  bool FillBuffer();
  int PeekByte();

  int m_hFile = -1;
  bool m_bOwnsFile = false;
  bool m_bRegular = false;
  bool m_bAtEnd = false;
  std::vector<char> m_buffer;
  std::size_t m_nNext = 0;
  std::size_t m_nEnd = 0;
  std::function<bool()> m_beforeRead;
};
