/*
 * Copies strings of the resource registry into the caller's buffer.
 */
#include "platform/core/Strings.h"

#include <algorithm>
#include <cstring>

#include "platform/resources/ResourceRegistry.h"

int LoadString(UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const char* text = platform::FindString(id);
  // With size 4, "Hello" gives 3: "Hel" and the zero fill the buffer.
  int count = text ? std::min(static_cast<int>(std::strlen(text)), size - 1) : 0;
  if (count > 0) std::memcpy(buffer, text, static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}
