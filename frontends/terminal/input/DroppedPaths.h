#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// Terminals hand a file dropped on them to the program as a paste of its path, written as a
// shell would take it: plain, in single or double quotes, with backslashes before spaces and
// the like, or as a file:// URI; several paths are separated by spaces or line breaks (CR, LF or
// both). The paths of such a paste, in their order, when every one of them names an existing
// regular file by an absolute path, or holds a NUL and so names none; nothing for any other paste,
// which is text to type.
std::optional<std::vector<std::string>> DroppedPaths(std::string_view paste);

// The words of a paste as a shell splits them, with quotes and backslashes taken away.
std::vector<std::string> ShellWords(std::string_view text);

// The local path of a file:// URI, its %XX escapes decoded; nothing for another URI or host.
std::optional<std::string> PathOfFileUri(std::string_view uri);

}  // namespace terminal
