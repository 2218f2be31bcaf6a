/*
 * Cuts, searches and extends a string held in one std::string, and builds messages from
 * string-table formats. The cutting methods pass positions and counts through one clamp, so an
 * out-of-range request gives a shorter or empty result where substr could throw. The one- and
 * two-argument formatters hand their arguments as an array to AfxFormatStrings, which loads the
 * format and fills it in.
 */
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstring>

#include "platform/resources/ResourceRegistry.h"

namespace {
std::size_t Clamp(int value, std::size_t limit) {
  // Negatives are caught before the cast, which would turn them into huge sizes.
  return value < 0 ? 0 : std::min(static_cast<std::size_t>(value), limit);
}
}  // namespace

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const {
  std::size_t kept = Clamp(count, m_text.size());
  return CString(m_text.substr(m_text.size() - kept));
}

CString CString::Mid(int first) const { return CString(m_text.substr(Clamp(first, m_text.size()))); }

CString CString::Mid(int first, int count) const {
  std::size_t start = Clamp(first, m_text.size());
  // The count is limited to what follows start: Mid(3, 10) of "abcde" gives "de".
  return CString(m_text.substr(start, Clamp(count, m_text.size() - start)));
}

int CString::Find(char character) const {
  std::size_t found = m_text.find(character);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCSTR text) const {
  std::size_t found = m_text.find(text ? text : "");
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

CString& CString::operator=(LPCSTR text) {
  m_text = text ? text : "";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_text += other.m_text;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  m_text += text ? text : "";
  return *this;
}

CString& CString::operator+=(char character) {
  m_text += character;
  return *this;
}

LPSTR CString::GetBuffer(int minimumLength) {
  // Growth fills with zeros and GetLength counts them until ReleaseBuffer cuts them off.
  if (minimumLength > GetLength()) m_text.resize(static_cast<std::size_t>(minimumLength));
  return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
  std::size_t length = newLength < 0 ? strnlen(m_text.data(), m_text.size()) : Clamp(newLength, m_text.size());
  m_text.resize(length);
}

BOOL CString::LoadString(UINT id) {
  const char* text = platform::FindString(id);
  m_text = text ? text : "";
  return text ? TRUE : FALSE;
}

BOOL AfxFormatString1(CString& result, UINT idFormat, LPCSTR argument) {
  return AfxFormatStrings(result, idFormat, &argument, 1);
}

BOOL AfxFormatString2(CString& result, UINT idFormat, LPCSTR first, LPCSTR second) {
  LPCSTR arguments[] = {first, second};
  return AfxFormatStrings(result, idFormat, arguments, 2);
}

BOOL AfxFormatStrings(CString& result, UINT idFormat, const LPCSTR* arguments, int count) {
  CString format;
  if (!format.LoadString(idFormat)) {
    result.Empty();
    return FALSE;
  }
  // One pass over the format, so that an argument holding "%2" stays as it is.
  const std::string& text = format.str();
  std::string formatted;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // "%2" gives index 1; "%0" or a final '%' gives -1 and is copied as it stands.
    int index = at + 1 < text.size() && text[at] == '%' ? text[at + 1] - '1' : -1;
    if (index < 0 || index >= count || index > 8) {
      formatted.push_back(text[at]);
      continue;
    }
    // A null argument removes its marker and inserts nothing.
    if (arguments[index]) formatted += arguments[index];
    ++at;
  }
  // Assigned last, so an argument may point into result's own text.
  result = CString(std::move(formatted));
  return TRUE;
}
