/*
 * Builds the terminal escape sequence that carries text as padded Base64, after turning its line
 * ends to LF.
 */
#include "frontends/terminal/clipboard/Osc52.h"

#include <algorithm>

#include "platform/clipboard/ClipboardLineEnds.h"

namespace terminal {

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    // The bytes fill 24 bits from the top, with zeros for missing ones: "A" gives 0x410000, hence
    // "QQ==".
    unsigned group = 0;
    for (std::size_t j = 0; j < 3; ++j)
      group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    for (std::size_t j = 0; j < 4; ++j)
      encoded += j <= count ? kDigits[(group >> (18 - 6 * j)) & 0x3F] : '=';
  }
  return encoded;
}

std::string ClipboardSequence(std::string_view text) {
  std::string lines = platform::TextWithLineFeeds(text);
  // The limit counts bytes after the line ends are converted and before Base64 adds a third.
  if (lines.size() > kLongestClipboardText) return {};
  return "\x1B]52;c;" + Base64(lines) + "\x1B\\";
}

}  // namespace terminal
