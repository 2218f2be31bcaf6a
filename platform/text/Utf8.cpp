#include "platform/text/Utf8.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

ShownCharacter CharacterAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return {text.size(), 0, 0};
  auto lead = static_cast<unsigned char>(text[offset]);
  ShownCharacter invalid{offset, 1, kReplacementCharacter};
  if (lead < 0x80) return {offset, 1, lead};
  std::size_t length;
  char32_t codePoint;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return invalid;
  }
  if (text.size() - offset < length) return invalid;
  for (std::size_t index = 1; index < length; ++index) {
    auto byte = static_cast<unsigned char>(text[offset + index]);
    if (!IsContinuation(byte)) return invalid;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return invalid;
  return {offset, length, codePoint};
}

}  // namespace platform
