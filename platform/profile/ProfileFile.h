#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading and rewriting one settings file. Section and entry names match without regard to ASCII
// case; where a name occurs twice, the first occurrence counts.

// The value of `entry` in a section named `section`; nothing when the file, the section or the
// entry is missing, or the file is not a readable regular file.
std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view section,
                                            std::string_view entry);

// Sets `entry` of `section` to `value`, adding the entry or the section where missing. A null
// `value` removes the entry; a null `entry` removes the whole section. The file is replaced at once
// (FileReplacement.h): a crash leaves the old file or the new one, never a part, a link stays a
// link, the owner and mode stay, and writers at the same time lose nothing of each other; lines
// that are not touched keep their bytes. False when the file or its directory cannot be written,
// the file is read-only, or a name or the value holds a line break.
bool WriteProfileValue(const std::string& path, std::string_view section, const char* entry, const char* value);
