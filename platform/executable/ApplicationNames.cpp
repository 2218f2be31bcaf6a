#include "platform/executable/ApplicationNames.h"

#include <unistd.h>

#include <climits>

#include "platform/profile/AsciiCase.h"

namespace {

// A leading dot marks a hidden file, not an extension: ".reckoner" is all title.
std::string_view FileTitle(std::string_view fileName) {
  std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

}  // namespace

ApplicationNames NamesFromExecutable(std::string_view executablePath) {
  std::size_t slash = executablePath.rfind('/');
  std::string_view directory = slash == std::string_view::npos ? "" : executablePath.substr(0, slash + 1);
  std::string_view fileName = slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
  std::string_view title = FileTitle(fileName);
  std::string upperTitle = ToUpperAscii(title);
  return {std::string(title), std::string(directory) + upperTitle + ".HLP", upperTitle + ".INI"};
}

std::string ExecutablePath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return argv0 != nullptr ? argv0 : "";
  std::string executable(path, static_cast<std::size_t>(length));
  // The link names a file replaced while the program runs (an update, a rebuild) with this mark.
  constexpr std::string_view kDeleted = " (deleted)";
  if (executable.ends_with(kDeleted)) executable.resize(executable.size() - kDeleted.size());
  return executable;
}
