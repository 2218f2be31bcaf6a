/*
 * Builds JSON by appending to one string, with a single flag, m_first, deciding about commas. Each
 * value passes through Key, which writes the comma and any name, and then adds its own text.
 * Nothing checks the nesting, so callers must match each Open with its Close.
 */
#include "frontends/web/page/Json.h"

#include <cstdio>

#include "platform/text/Utf8.h"

namespace web {

void Json::Key(std::string_view key) {
  if (!m_first) m_text += ',';
  m_first = false;
  // An empty key means an array element or the outermost value: the comma is settled, but no name
  // is written.
  if (key.empty()) return;
  Quoted(key);
  m_text += ':';
}

void Json::Quoted(std::string_view text) {
  m_text += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    auto byte = static_cast<unsigned char>(text[at]);
    platform::ShownCharacter character = platform::CharacterAt(text, at);
    std::size_t length = character.length;
    if (platform::IsStrayByte(character)) {
      m_text += "\xEF\xBF\xBD";
    } else if (byte == '"' || byte == '\\') {
      m_text += '\\';
      m_text += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      m_text += escaped;
    } else {
      m_text.append(text.substr(at, length));
    }
    at += length;
  }
  m_text += '"';
}

Json& Json::Open(std::string_view key) {
  Key(key);
  m_text += '{';
  m_first = true;
  return *this;
}

Json& Json::Close() {
  m_text += '}';
  // The closed object was itself a value of the level around it, so the next value there needs a
  // comma; one flag thus serves any depth.
  m_first = false;
  return *this;
}

Json& Json::OpenArray(std::string_view key) {
  Key(key);
  m_text += '[';
  m_first = true;
  return *this;
}

Json& Json::CloseArray() {
  m_text += ']';
  m_first = false;
  return *this;
}

Json& Json::Number(std::string_view key, long long value) {
  Key(key);
  m_text += std::to_string(value);
  return *this;
}

Json& Json::Number(long long value) { return Number({}, value); }

Json& Json::Bool(std::string_view key, bool value) {
  Key(key);
  m_text += value ? "true" : "false";
  return *this;
}

Json& Json::Text(std::string_view key, std::string_view value) {
  Key(key);
  Quoted(value);
  return *this;
}

Json& Json::Text(std::string_view value) { return Text({}, value); }

Json& Json::Rect(std::string_view key, const RECT& rect) {
  OpenArray(key);
  for (long value : {rect.left, rect.top, rect.right, rect.bottom}) Number(value);
  return CloseArray();
}

std::size_t Utf16Offset(std::string_view text, std::size_t byteOffset) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < byteOffset && at < text.size()) {
    platform::ShownCharacter character = platform::CharacterAt(text, at);
    // Code points from 0x10000 up take a surrogate pair: past a four-byte emoji, byte offset 4
    // becomes 2.
    units += character.codePoint >= 0x10000 ? 2 : 1;
    at += character.length;
  }
  return units;
}

}  // namespace web
