#pragma once

// The program's string table: every user-visible text, found by its numeric id.
namespace resources {

// The text of string `id`, or nullptr when the table has no such string.
const char* FindString(unsigned id);

// The first engine message: the message of error code n is string kEngineMessageBase + n.
inline constexpr unsigned kEngineMessageBase = 100;

// Texts of the window framework.
inline constexpr unsigned IDS_FAILED_TO_LAUNCH_HELP = 61703;  // "Failed to launch help."
inline constexpr unsigned IDS_MAX_CHARS = 61704;              // "Please enter no more than %1 characters."
inline constexpr unsigned IDS_COMMAND_FAILED = 61705;         // "Command failed."
inline constexpr unsigned IDS_OUT_OF_MEMORY = 61706;          // "Insufficient memory to perform operation."
inline constexpr unsigned IDS_INTERNAL_ERROR = 61707;         // "Internal application error."

}  // namespace resources
