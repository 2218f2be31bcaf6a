#pragma once

#include <string>
#include <string_view>

// The names that the application takes from its executable.
struct ApplicationNames {
  std::string appName;       // the file title: the name without directory or extension
  std::string helpFilePath;  // beside the executable: the title in upper case, plus ".HLP"
  std::string profileName;   // the title in upper case plus ".INI", without directory
};

// `/opt/reckoner/bin/reckoner` gives "reckoner", "/opt/reckoner/bin/RECKONER.HLP" and
// "RECKONER.INI". Upper case is ASCII only: other bytes of the title stay as they are.
ApplicationNames NamesFromExecutable(std::string_view executablePath);

// The path of the running executable, from /proc/self/exe; `argv0` where that cannot be read.
std::string ExecutablePath(const char* argv0);
