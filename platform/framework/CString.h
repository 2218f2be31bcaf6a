#pragma once

#include <string>

#include "platform/base/Types.h"

// The framework's string: bytes, zero-terminated, with the members the programs use.
class CString {
 public:
  CString() = default;
  CString(LPCSTR text) : m_text(text ? text : "") {}
  CString(char character, int repeat = 1) : m_text(static_cast<std::size_t>(repeat > 0 ? repeat : 0), character) {}
  CString(LPCSTR text, int length) : m_text(text ? std::string(text, static_cast<std::size_t>(length)) : std::string()) {}
  explicit CString(std::string text) : m_text(std::move(text)) {}

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
  void Empty() { m_text.clear(); }
  char GetAt(int index) const { return m_text[static_cast<std::size_t>(index)]; }
  char operator[](int index) const { return GetAt(index); }
  operator LPCSTR() const { return m_text.c_str(); }
  const std::string& str() const { return m_text; }

  // Parts of the string; counts and positions beyond the string are limited to it.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  // The index of the first occurrence, or -1.
  int Find(char character) const;
  int Find(LPCSTR text) const;

  CString& operator=(LPCSTR text);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char character);
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
  friend CString operator+(const CString& a, LPCSTR b) { return CString(a.m_text + (b ? b : "")); }
  friend CString operator+(LPCSTR a, const CString& b) { return CString((a ? a : "") + b.m_text); }
  friend CString operator+(const CString& a, char b) { return CString(a.m_text + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.m_text == (b ? b : ""); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

  // Room for at least `minimumLength` characters and the terminator, to be written directly;
  // ReleaseBuffer then takes the length up to the first zero, or the one given.
  LPSTR GetBuffer(int minimumLength);
  void ReleaseBuffer(int newLength = -1);

  // FALSE, and the string empty, when the string table has no such string.
  BOOL LoadString(UINT id);

 private:
  std::string m_text;
};

// The format string `idFormat` with "%1" replaced by `argument`. FALSE when there is no such string.
BOOL AfxFormatString1(CString& result, UINT idFormat, LPCSTR argument);
// The same with "%1" and "%2", and with "%1" to "%9" for `count` arguments.
BOOL AfxFormatString2(CString& result, UINT idFormat, LPCSTR first, LPCSTR second);
BOOL AfxFormatStrings(CString& result, UINT idFormat, const LPCSTR* arguments, int count);
