#pragma once

// The two calls of line editing that reckoner-calc makes, for the WebAssembly build, which has no
// line editor: a line read as it comes, with no history.

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline char* readline(const char* prompt) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length = getline(&line, &capacity, stdin);
  if (length < 0) {
    std::free(line);
    return nullptr;
  }
  if (length > 0 && line[length - 1] == '\n') line[length - 1] = '\0';
  return line;
}

inline int add_history(const char*) { return 0; }
