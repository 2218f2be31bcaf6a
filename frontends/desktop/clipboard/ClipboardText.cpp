/*
 * Converts clipboard text between the line ends of the model and those of the desktop, one byte at
 * a time.
 */
#include "frontends/desktop/clipboard/ClipboardText.h"

namespace desktop {

std::string DesktopTextOf(std::string_view modelText) {
  std::string text;
  text.reserve(modelText.size());
  for (std::size_t i = 0; i < modelText.size(); ++i) {
    // Only a "\r" directly before "\n" is dropped: "a\r\r\nb" becomes "a\r\nb".
    if (modelText[i] == '\r' && i + 1 < modelText.size() && modelText[i + 1] == '\n') continue;
    text += modelText[i];
  }
  return text;
}

std::string ModelTextOf(std::string_view desktopText) {
  desktopText = desktopText.substr(0, desktopText.find('\0'));
  std::string text;
  text.reserve(desktopText.size() + desktopText.size() / 8);
  for (std::size_t i = 0; i < desktopText.size(); ++i) {
    char c = desktopText[i];
    if (c == '\r') {
      text += "\r\n";
      // Skips the "\n" of a pair already written, which would otherwise become a second line end.
      if (i + 1 < desktopText.size() && desktopText[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace desktop
