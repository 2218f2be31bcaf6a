#pragma once

// How a dropped file becomes the texts to calculate, one per line: empty lines are skipped, and a
// line of 256 or more characters becomes its first 15 characters and " >>", the rest skipped.
#include <string>

#include "platform/files/CStdioFile.h"

class DroppedFileReader {
 public:
  explicit DroppedFileReader(CStdioFile& file);

  // The next text to calculate; false at the end of the file. A read error throws CFileException.
  bool NextText(std::string& text);

 private:
  void SkipRestOfLine();

  CStdioFile& m_file;
  bool m_bSkipPending = false;
};
