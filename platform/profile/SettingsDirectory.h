#pragma once

#include <string>

// The directory that stands for the Windows directory, where the settings files live:
// $XDG_CONFIG_HOME/reckoner, or ~/.config/reckoner when XDG_CONFIG_HOME is unset, empty or not an
// absolute path. Read from the environment at each call; "" when no home directory is known.
std::string SettingsDirectory();

// The directory of what the program keeps between runs that is no setting: $XDG_STATE_HOME/reckoner,
// or ~/.local/state/reckoner by the same rules. "" when no home directory is known.
std::string StateDirectory();

// The path of the settings file `fileName`. A name with a directory part is used as given. A bare
// name lies in the settings directory; when no file has exactly that name, one whose name differs
// only in case is taken, as the old file systems matched names.
std::string SettingsFilePath(const char* fileName);

// `name` in `directory`, matched exactly or else without regard to ASCII case; the exact spelling
// when neither exists.
std::string FindFileIgnoringCase(const std::string& directory, const std::string& name);
