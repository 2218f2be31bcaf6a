#pragma once

#include "platform/resources/FrameworkStrings.h"

// The program's string table: every user-visible text, found by its numeric id.
namespace resources {

// The text of string `id`, or nullptr when the table has no such string. The framework's own texts
// (IDS_MAX_CHARS and the others of FrameworkStrings.h) are found here too.
const char* FindString(unsigned id);

}  // namespace resources
