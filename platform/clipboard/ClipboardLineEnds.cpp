/*
 * Converts line ends in both directions, one character at a time, between the clipboard's form and
 * the one used outside.
 */
#include "platform/clipboard/ClipboardLineEnds.h"

namespace platform {

std::string TextWithLineFeeds(std::string_view clipboardText) {
  std::string text;
  text.reserve(clipboardText.size());
  for (std::size_t i = 0; i < clipboardText.size(); ++i) {
    // Only the "\r" of a pair is dropped; its "\n" is appended on the next turn.
    if (clipboardText[i] == '\r' && i + 1 < clipboardText.size() && clipboardText[i + 1] == '\n') continue;
    text += clipboardText[i];
  }
  return text;
}

std::string ClipboardTextOf(std::string_view outsideText) {
  outsideText = outsideText.substr(0, outsideText.find('\0'));
  std::string text;
  text.reserve(outsideText.size() + outsideText.size() / 8);
  for (std::size_t i = 0; i < outsideText.size(); ++i) {
    char c = outsideText[i];
    if (c == '\r') {
      text += "\r\n";
      // Skips the "\n" of a pair, which would otherwise add a second line end.
      if (i + 1 < outsideText.size() && outsideText[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace platform
