#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TemporaryFolder.h"
#include "keptfile/KeptFile.h"

// What the writer writes, the reader reads back: at each bound of the file (its lines, its
// history, a line's and an expression's length, its size) and one past it, from the writer's
// side, with a window of three lines and two expressions.
namespace test {
namespace {

constexpr std::size_t kMostLines = 3;
constexpr std::size_t kMostExpressions = 2;

struct Session {
  std::vector<std::string> lines;
  std::vector<std::string> history;
};

KeptSaveResult Save(const std::string& path, const Session& window) {
  KeptSession session;
  session.list.lineCount = window.lines.size();
  session.list.line = [&](std::size_t i) { return KeptLine{window.lines[i], 0}; };
  session.list.expressionCount = window.history.size();
  session.list.expression = [&](std::size_t i) { return std::string_view(window.history[i]); };
  session.ownExpressions = window.history.size();
  session.mostLines = kMostLines;
  session.mostExpressions = kMostExpressions;
  return SaveKeptResults(path, session);
}

Session ReadBack(const std::string& path, KeptReading& reading) {
  Session read;
  KeptResultsSink sink;
  sink.mostLines = kMostLines;
  sink.mostExpressions = kMostExpressions;
  sink.line = [&](const KeptLine& line) {
    read.lines.emplace_back(line.text);
    return true;
  };
  sink.expression = [&](std::string_view expression) {
    read.history.emplace_back(expression);
    return true;
  };
  reading = ReadKeptResults(path, sink).reading;
  return read;
}

std::vector<std::string> Numbered(std::size_t count, const std::string& text) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(std::to_string(i) + text);
  return texts;
}

TEST(KeptResultsBoundsTest, WhatTheWriterWritesTheReaderReadsAtEachBound) {
  const std::string longestLine(kLongestKeptLine, '\\');
  const std::string longestExpression(kLongestKeptExpression, '\\');
  struct Row {
    const char* id;
    Session window;
    bool saved;
    Session kept;  // what the next start reads, when saved
  } rows[] = {
      {"lines-at-the-bound", {Numbered(3, " = 0"), {}}, true, {Numbered(3, " = 0"), {}}},
      // The oldest line gives way, as the window could not show it at the next start.
      {"lines-one-past", {Numbered(4, " = 0"), {}}, true, {{"1 = 0", "2 = 0", "3 = 0"}, {}}},
      {"history-at-the-bound", {{}, {"b", "a"}}, true, {{}, {"b", "a"}}},
      {"history-one-past", {{}, {"c", "b", "a"}}, true, {{}, {"c", "b"}}},
      {"line-at-its-longest", {{longestLine}, {}}, true, {{longestLine}, {}}},
      {"line-one-past", {{longestLine + "1"}, {}}, false, {}},
      {"expression-at-its-longest", {{}, {longestExpression}}, true, {{}, {longestExpression}}},
      {"expression-one-past", {{}, {longestExpression + "1"}}, false, {}},
      // Every line and expression at its longest and every character escaped: the largest file.
      {"size-at-its-largest",
       {{longestLine, longestLine, longestLine}, {longestExpression, longestExpression}},
       true,
       {{longestLine, longestLine, longestLine}, {longestExpression, longestExpression}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    TemporaryFolder folder;
    std::string path = (folder.Path() / "results").string();
    const std::string old = "Reckoner results 1\nlines 0\nhistory 0\n";
    std::ofstream(path, std::ios::binary) << old;
    KeptSaveResult saved = Save(path, row.window);
    KeptReading reading = KeptReading::Missing;
    Session read = ReadBack(path, reading);
    if (!row.saved) {
      EXPECT_EQ(saved.saving, KeptSaving::Failed);
      EXPECT_EQ(saved.trouble.problem, KeptProblem::LineTooLong);
      std::ostringstream bytes;
      bytes << std::ifstream(path, std::ios::binary).rdbuf();
      EXPECT_EQ(bytes.str(), old);
      continue;
    }
    ASSERT_EQ(saved.saving, KeptSaving::Saved);
    ASSERT_EQ(reading, KeptReading::Read);
    EXPECT_EQ(read.lines, row.kept.lines);
    EXPECT_EQ(read.history, row.kept.history);
    // The reader's size bound is the writer's largest file, but for the digits of its numbers.
    std::uintmax_t size = std::filesystem::file_size(path);
    EXPECT_LE(size, LargestKeptFile(kMostLines, kMostExpressions));
    if (std::string_view(row.id) == "size-at-its-largest") {
      EXPECT_GE(size + 100, LargestKeptFile(kMostLines, kMostExpressions));
    }
  }
}

// A window's lines added to a file that is full already: the oldest lines give way, and the
// file reads back whole.
TEST(KeptResultsBoundsTest, AFullFileAndANewLineKeepTheNewestLines) {
  TemporaryFolder folder;
  std::string path = (folder.Path() / "results").string();
  ASSERT_EQ(Save(path, {Numbered(3, " = old"), {"x", "y"}}).saving, KeptSaving::Saved);
  ASSERT_EQ(Save(path, {{"new = 1"}, {"z"}}).saving, KeptSaving::Saved);
  KeptReading reading = KeptReading::Missing;
  Session read = ReadBack(path, reading);
  ASSERT_EQ(reading, KeptReading::Read);
  EXPECT_EQ(read.lines, (std::vector<std::string>{"1 = old", "2 = old", "new = 1"}));
  EXPECT_EQ(read.history, (std::vector<std::string>{"z", "x"}));
}

}  // namespace
}  // namespace test
