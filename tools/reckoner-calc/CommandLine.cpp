/*
 * Sorts the arguments into a CommandLine in one pass from left to right, or stops at the first bad
 * one with a one-line reason. Flags set a field, options take a value and check it against their
 * choices, and everything else is kept in its given order. Whether those kept arguments are
 * expressions or files is left to the caller, so -f may stand before or after them. The one rule
 * that concerns the whole line, that -f needs a file, is checked after the pass.
 */
#include "tools/reckoner-calc/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

const char* const kUsage =
    "Usage: reckoner-calc [--output normal|scientific|hexadecimal|binary] [--angle degrees|radians|gradians]\n"
    "                     [--decimal-separator .|,] [EXPRESSION ...]\n"
    "       reckoner-calc [options] -f FILE ...          (FILE \"-\" is standard input)\n"
    "\n"
    "Calculates each EXPRESSION and prints \"expression = result\" or \"expression = error\".\n"
    "With -f, calculates every line of each FILE. Without either, reads standard input: line by\n"
    "line like a file, or at a prompt when it is a terminal.\n"
    "\n"
    "  --output MODE             normal (0), scientific (1), hexadecimal (2) or binary (3)\n"
    "  --angle UNIT              degrees (0), radians (1) or gradians (2)\n"
    "  --decimal-separator SEP   how results and expressions are written: . or ,\n"
    "  -f                        the arguments are files\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 when every text gave a result or a comment, 1 when any gave an error or was\n"
    "too long, 2 for a usage error, a file that could not be opened or read, or a write error:\n"
    "output that cannot be written stops the tool with \"reckoner-calc: write error: \" and the\n"
    "reason on standard error.\n";

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower takes only values of unsigned char and EOF, and a plain char may be
           // negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A choice given by name, in any case, or by its item index.
std::optional<std::int16_t> ChoiceIndex(std::string_view value, std::initializer_list<std::string_view> names) {
  std::int16_t index = 0;
  for (std::string_view name : names) {
    // The digit counts only when it stands alone: among the output names "2" gives hexadecimal,
    // while "02" matches nothing.
    if (EqualIgnoringCase(value, name) || (value.size() == 1 && value[0] == '0' + index)) return index;
    ++index;
  }
  return std::nullopt;
}

bool LooksLikeOption(std::string_view argument) {
  // A letter must follow the two dashes, so --5 stays an expression. An expression with a letter
  // there, such as --x, has to come after "--".
  return argument.size() > 2 && argument.substr(0, 2) == "--" && std::isalpha(static_cast<unsigned char>(argument[2]));
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine commandLine;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // After "--" even -f and --help are plain arguments. A lone "-" is one anywhere, which lets it
    // name standard input.
    if (optionsEnded || !(LooksLikeOption(argument) || argument == "--" || argument == "-f" || argument == "-h")) {
      // An expression may well begin with "-": -5+3 is one.
      commandLine.arguments.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-f") {
      commandLine.readFiles = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      commandLine.showHelp = true;
      continue;
    }
    if (argument == "--version") {
      commandLine.showVersion = true;
      continue;
    }
    std::string_view name = argument;
    std::string_view value;
    // Kept apart from value because "--angle=" does give a value, an empty one: it is refused
    // below instead of taking the next argument in its place.
    bool hasValue = false;
    if (auto equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    // The name is checked before a value is looked for, so an unknown option at the end is
    // reported as unknown, not as lacking a value.
    if (name != "--output" && name != "--angle" && name != "--decimal-separator") {
      error = "unknown option " + std::string(argument);
      return std::nullopt;
    }
    if (!hasValue) {
      if (i + 1 >= argc) {
        error = "option " + std::string(name) + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like: "--output --angle" fails with --angle
      // as the bad value. Moving i on keeps the loop from reading it a second time.
      value = argv[++i];
    }
    if (name == "--output") {
      auto index = ChoiceIndex(value, {"normal", "scientific", "hexadecimal", "binary"});
      if (!index) {
        error = "--output takes normal, scientific, hexadecimal, binary or 0 to 3, not " + std::string(value);
        return std::nullopt;
      }
      commandLine.outputMode = *index;
    } else if (name == "--angle") {
      auto index = ChoiceIndex(value, {"degrees", "radians", "gradians"});
      if (!index) {
        error = "--angle takes degrees, radians, gradians or 0 to 2, not " + std::string(value);
        return std::nullopt;
      }
      commandLine.angleMode = *index;
    } else {
      if (value != "." && value != ",") {
        error = "--decimal-separator takes . or ,, not " + std::string(value);
        return std::nullopt;
      }
      commandLine.decimalSeparator = value[0];
    }
  }
  // A request for help or the version is honoured even when -f has no file.
  if (commandLine.readFiles && commandLine.arguments.empty() && !commandLine.showHelp && !commandLine.showVersion) {
    error = "-f needs at least one FILE";
    return std::nullopt;
  }
  return commandLine;
}
