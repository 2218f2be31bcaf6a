#include "inputbox/DroppedFileReader.h"

#include <cstring>

namespace {

// Room for a whole line of 255 characters and its line feed; one character more marks a longer line.
constexpr UINT kLineBufferSize = 257;
constexpr UINT kSkipBufferSize = 255;
constexpr UINT kLongLine = kLineBufferSize - 1;
constexpr std::size_t kCutLength = 15;

// The text as the expression box holds it: a NUL byte ends it.
std::string BoxText(const char* characters, std::size_t length) {
  return std::string(characters, strnlen(characters, length));
}

}  // namespace

DroppedFileReader::DroppedFileReader(CStdioFile& file) : m_file(file) {}

bool DroppedFileReader::NextText(std::string& text) {
  if (m_bSkipPending) SkipRestOfLine();
  char line[kLineBufferSize];
  for (;;) {
    UINT length = m_file.ReadLine(line, kLineBufferSize);
    if (length == 0) return false;
    if (length == 1 && line[0] == '\n') continue;
    if (line[length - 1] == '\n') {
      text = BoxText(line, length - 1);
    } else if (length == kLongLine) {
      text = BoxText(line, kCutLength) + " >>";
      m_bSkipPending = true;
    } else {
      // The last line of a file that does not end with a line feed.
      text = BoxText(line, length);
    }
    return true;
  }
}

void DroppedFileReader::SkipRestOfLine() {
  m_bSkipPending = false;
  char piece[kSkipBufferSize];
  for (;;) {
    UINT length = m_file.ReadLine(piece, kSkipBufferSize);
    if (length == 0 || piece[length - 1] == '\n') return;
  }
}
