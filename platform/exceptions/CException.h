#pragma once

// The framework's exceptions. They never cross into the engine; a handler that lets one escape
// gets the framework's report instead of ending the program.
class CException {
 public:
  virtual ~CException() = default;
};

class CMemoryException : public CException {};

// Thrown by data exchange once the user has been told what is wrong; UpdateData catches it.
class CUserException : public CException {};

class CFileException : public CException {
 public:
  enum Cause { none, generic, fileNotFound, accessDenied, endOfFile };

  explicit CFileException(Cause cause = generic, int osError = 0) : m_cause(cause), m_lOsError(osError) {}

  Cause m_cause;
  int m_lOsError;
};
