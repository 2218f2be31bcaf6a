#pragma once

// The framework's own texts, which every program has without putting them in its string table.
namespace resources {

inline constexpr unsigned IDS_FAILED_TO_LAUNCH_HELP = 61703;
inline constexpr unsigned IDS_MAX_CHARS = 61704;  // "%1" stands for the limit
inline constexpr unsigned IDS_COMMAND_FAILED = 61705;
inline constexpr unsigned IDS_OUT_OF_MEMORY = 61706;
inline constexpr unsigned IDS_INTERNAL_ERROR = 61707;

// nullptr for any other id.
constexpr const char* FindFrameworkString(unsigned id) {
  switch (id) {
    case IDS_FAILED_TO_LAUNCH_HELP:
      return "Failed to launch help.";
    case IDS_MAX_CHARS:
      return "Please enter no more than %1 characters.";
    case IDS_COMMAND_FAILED:
      return "Command failed.";
    case IDS_OUT_OF_MEMORY:
      return "Insufficient memory to perform operation.";
    case IDS_INTERNAL_ERROR:
      return "Internal application error.";
    default:
      return nullptr;
  }
}

}  // namespace resources
