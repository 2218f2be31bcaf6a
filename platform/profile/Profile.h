#pragma once

#include "platform/base/Types.h"

// The private profiles (the application's settings files) and the system profile. A file name
// without a directory names a file in the settings directory (SettingsDirectory.h). Section and
// entry names match without regard to case. A missing, unreadable or garbled file reads as if
// the entry were missing.
//
// The string readers copy at most size - 1 characters and a terminating zero into the buffer and
// return the number of characters copied: a buffer of 2 bytes gets one character at most.

// The entry's value, or `defaultValue` (null for "") when the entry is missing.
int GetPrivateProfileString(const char* section, const char* entry, const char* defaultValue, char* buffer, int size,
                            const char* fileName);

// The signed decimal number at the start of the entry's value (0 when it does not start with
// one; the nearest int when it is beyond the range), or `defaultValue` when the entry is missing.
int GetPrivateProfileInt(const char* section, const char* entry, int defaultValue, const char* fileName);

// Sets the entry, creating the file, its directory and the section where missing; a null value
// removes the entry, a null entry the whole section. FALSE, and the file unchanged, when it
// cannot be written.
BOOL WritePrivateProfileString(const char* section, const char* entry, const char* value, const char* fileName);

// Writes `value` in decimal through WritePrivateProfileString.
BOOL WritePrivateProfileInt(const char* section, const char* entry, int value, const char* fileName);

// The system profile: WIN.INI in the settings directory. Where that file lacks an entry of the
// international settings that the desktop keeps ("Intl", "sDecimal": the user's LC_NUMERIC
// decimal point), the desktop's setting is taken before the default.
int GetProfileString(const char* section, const char* entry, const char* defaultValue, char* buffer, int size);
