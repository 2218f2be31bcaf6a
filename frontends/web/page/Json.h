#pragma once

#include <string>
#include <string_view>

#include "platform/base/Geometry.h"

namespace web {

// The little JSON that the page reads: objects, arrays, numbers and texts, written in order.
// Commas come by themselves. A text's bytes that are not UTF-8 become replacement characters, so
// that whatever the model holds reaches the page as text.
class Json {
 public:
  Json& Open(std::string_view key = {});       // {
  Json& Close();                               // }
  Json& OpenArray(std::string_view key = {});  // [
  Json& CloseArray();                          // ]
  Json& Number(std::string_view key, long long value);
  Json& Number(long long value);
  Json& Bool(std::string_view key, bool value);
  Json& Text(std::string_view key, std::string_view value);
  Json& Text(std::string_view value);
  Json& Rect(std::string_view key, const RECT& rect);  // [left, top, right, bottom]
  const std::string& Str() const { return m_text; }

 private:
  void Key(std::string_view key);
  void Quoted(std::string_view text);

  std::string m_text;
  bool m_first = true;
};

// Where a byte offset of the model's text falls in the page's text, which counts UTF-16 units
// and shows a stray byte as one replacement character.
std::size_t Utf16Offset(std::string_view text, std::size_t byteOffset);

}  // namespace web
