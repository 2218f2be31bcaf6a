/*
 * Checks how the arguments become options and files, and which front end is then started. Parse
 * stands in for the shell: it builds an argv from plain strings and returns what ParseCommandLine
 * makes of it, or nullopt with the reason in `error`. ChooseFrontEnd is given the display and the
 * build as plain booleans, so its table runs the same on a machine without a display.
 */
#include "frontends/reckoner/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

using reckoner::FrontEnd;
using reckoner::FrontEndChoice;

// Takes the arguments by value, since it adds the program's name in front and argv needs pointers
// to writable characters.
std::optional<reckoner::CommandLine> Parse(std::vector<std::string> arguments, std::string& error) {
  arguments.insert(arguments.begin(), "reckoner");
  std::vector<char*> argv;
  // The pointers are collected only after the insertion, which may move the strings. They stay
  // valid until the return because `arguments` is not changed again.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return reckoner::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLineTest, Options) {
  std::string error;
  auto plain = Parse({}, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->frontEnd, FrontEndChoice::Automatic);
  // Repeating an option is no error; only two different front ends exclude each other, as the
  // first usage error shows.
  auto terminal = Parse({"--terminal", "--terminal"}, error);
  ASSERT_TRUE(terminal);
  EXPECT_EQ(terminal->frontEnd, FrontEndChoice::Terminal);
  auto help = Parse({"--desktop", "--help", "--version"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->showHelp && help->showVersion);
  EXPECT_EQ(help->frontEnd, FrontEndChoice::Desktop);
}

// Each error is one line that names what was wrong.
TEST(CommandLineTest, UsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* mentions;
  } rows[] = {
      {{"--terminal", "--desktop"}, "exclude each other"},
      {{"--colour"}, "--colour"},
      {{"-t"}, "-t"},
      {{"sums.txt", "-q", "--", "more.txt"}, "-q"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mentions);
    // A new string for each row, so the text of an earlier error cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(Parse(row.arguments, error));
    EXPECT_NE(error.find(row.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// Files are taken as named, in their order, among the options or after "--".
TEST(CommandLineTest, Files) {
  const struct {
    const char* id;
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    FrontEndChoice frontEnd;
    bool showHelp;
  } rows[] = {
      {"none", {"--desktop"}, {}, FrontEndChoice::Desktop, false},
      {"among-options", {"a.txt", "--terminal", "b c.txt"}, {"a.txt", "b c.txt"}, FrontEndChoice::Terminal, false},
      {"no-expansion-or-decoding", {"*.txt", "%41.txt", "~/x"}, {"*.txt", "%41.txt", "~/x"}, FrontEndChoice::Automatic, false},
      {"dash-alone", {"-"}, {"-"}, FrontEndChoice::Automatic, false},
      {"empty-name", {""}, {""}, FrontEndChoice::Automatic, false},
      {"options-after-the-end-are-files", {"--", "-x", "--help", "--"}, {"-x", "--help", "--"}, FrontEndChoice::Automatic, false},
      {"options-before-the-end-count", {"--help", "a", "--", "--desktop"}, {"a", "--desktop"}, FrontEndChoice::Automatic, true},
  };
  // Only the first "--" ends the options and is dropped: {"--", "-x", "--help", "--"} gives three
  // files, the last of them "--". In the last row --help still counts, but --desktop after the
  // "--" is a file, so the choice stays Automatic.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    std::string error;
    auto parsed = Parse(row.arguments, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->files, row.files);
    EXPECT_EQ(parsed->frontEnd, row.frontEnd);
    EXPECT_EQ(parsed->showHelp, row.showHelp);
  }
}

TEST(CommandLineTest, ChoiceOfFrontEnd) {
  const struct {
    const char* id;
    FrontEndChoice choice;
    bool display;
    bool desktopBuilt;
    std::optional<FrontEnd> chosen;
  } rows[] = {
      {"automatic-with-display-and-desktop", FrontEndChoice::Automatic, true, true, FrontEnd::Desktop},
      {"automatic-without-display", FrontEndChoice::Automatic, false, true, FrontEnd::Terminal},
      {"automatic-without-desktop-build", FrontEndChoice::Automatic, true, false, FrontEnd::Terminal},
      {"terminal-always", FrontEndChoice::Terminal, true, true, FrontEnd::Terminal},
      {"desktop-without-display", FrontEndChoice::Desktop, false, true, FrontEnd::Desktop},
      {"desktop-not-built", FrontEndChoice::Desktop, true, false, std::nullopt},
  };
  // Automatic takes the desktop only with both a display and a desktop build. An explicit Desktop
  // is chosen even without a display, and refused only when it was not built.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    std::string error;
    EXPECT_EQ(reckoner::ChooseFrontEnd(row.choice, row.display, row.desktopBuilt, error), row.chosen);
    // A message comes exactly with a refusal, so Automatic falls back to the terminal without one.
    EXPECT_EQ(error.empty(), row.chosen.has_value());
  }
}

}  // namespace
}  // namespace test
