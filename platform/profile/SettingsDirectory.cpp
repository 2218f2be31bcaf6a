/*
 * Works out where the program's files live and which spelling of a file name to use. Directories
 * come from the environment or the home directory, and an empty string passes up through the
 * callers when neither gives one.
 */
#include "platform/profile/SettingsDirectory.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/profile/AsciiCase.h"

namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// lstat looks at the link itself, so a link whose target is missing still counts as a file of that
// name.
bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// A relative base directory in the environment is to be ignored, as desktops treat it.
std::string ProgramDirectoryUnder(const char* variable, const char* fallbackUnderHome) {
  const char* base = std::getenv(variable);
  if (base != nullptr && base[0] == '/') return std::string(base) + "/reckoner";
  std::string home = HomeDirectory();
  return home.empty() ? "" : home + fallbackUnderHome;
}

}  // namespace

std::string SettingsDirectory() { return ProgramDirectoryUnder("XDG_CONFIG_HOME", "/.config/reckoner"); }

std::string StateDirectory() { return ProgramDirectoryUnder("XDG_STATE_HOME", "/.local/state/reckoner"); }

std::string SettingsFilePath(const char* fileName) {
  std::string name = fileName != nullptr ? fileName : "";
  if (name.find('/') != std::string::npos) return name;
  std::string directory = SettingsDirectory();
  // Joining a name to an empty directory would give a path in the root directory.
  if (directory.empty()) return "";
  return FindFileIgnoringCase(directory, name);
}

std::string FindFileIgnoringCase(const std::string& directory, const std::string& name) {
  std::string exact = directory + "/" + name;
  if (Exists(exact)) return exact;
  DIR* listing = ::opendir(directory.c_str());
  // The exact spelling is also the answer for a file yet to be created. With only "win.ini"
  // present, "WIN.INI" leads to "win.ini".
  if (listing == nullptr) return exact;
  std::string found = exact;
  while (const dirent* entry = ::readdir(listing)) {
    if (EqualsIgnoringCase(entry->d_name, name)) {
      // The entry's name belongs to the listing and is copied before that is closed.
      found = directory + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}
