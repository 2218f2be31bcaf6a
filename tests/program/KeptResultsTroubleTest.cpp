#include <gtest/gtest.h>

#include "tests/program/KeptResultsFixture.h"

// Kept results that cannot be kept or read back: the user is told what is true, once, and nothing
// the program kept before is lost.
namespace test {
namespace {

class KeptResultsTroubleTest : public KeptResultsTest {
 protected:
  std::filesystem::path Root() const { return KeptResultsFile().parent_path().parent_path().parent_path(); }
  // The state folder's parent made a file, where no folder can be made.
  std::filesystem::path StateHomeIsAFile() {
    std::filesystem::path file = Root() / "notadir";
    Write(file, "not a folder\n");
    m_environment.Set("XDG_STATE_HOME", file.c_str());
    return file;
  }
  ScriptedInput Calculation(const std::string& text, const platform::InputEvent& close) {
    ScriptedInput input;
    AnswerMessageBox(input, shown);
    input.Type(text).Press(VK_RETURN).Event(close);
    AnswerMessageBox(input, shown);
    return input;
  }
};

const platform::InputEvent kUserClose = platform::FrameCommand{SC_CLOSE};
const platform::InputEvent kUnattendedClose = platform::FrameCommand{SC_CLOSE, true};

// A close the user asked for says in a message box what could not be kept and why; a close that
// nobody waits for (a signal, a lost display) says it in one line on standard error and ends with
// status 1. What was kept before stays whole.
TEST_F(KeptResultsTroubleTest, AFailedSaveIsToldAtEveryKindOfClose) {
  const std::string old = "Reckoner results 1\nlines 1\n2 1 = 1\nhistory 0\n";
  struct Row {
    const char* id;
    std::function<std::string()> arrange;  // the file and why
  } rows[] = {
      {"state-home-is-a-file",
       [this] {
         std::filesystem::path file = StateHomeIsAFile();
         return (file / "reckoner/results").string() + ": the folder " + (file / "reckoner").string() +
                " cannot be made or opened (Not a directory)";
       }},
      {"new-file-cannot-be-made",
       [this, &old] {
         WriteKept(old);
         std::filesystem::create_directories(KeptResultsFile().string() + ".new/in-the-way");
         return KeptResultsFile().string() + ": the file cannot be written (Is a directory)";
       }},
  };
  for (const Row& row : rows) {
    for (bool unattended : {false, true}) {
      SCOPED_TRACE(std::string(row.id) + (unattended ? " unattended" : " asked"));
      m_environment.Set("XDG_STATE_HOME", (Root() / "state").c_str());
      std::filesystem::remove_all(Root() / "state");
      std::filesystem::remove_all(Root() / "notadir");
      std::string fileAndCause = row.arrange();
      bool hadOld = std::filesystem::exists(KeptResultsFile());
      WriteSettings("[Settings]\nKeepResults=1\n");
      shown.clear();
      ScriptedInput input = Calculation("6*7", unattended ? kUnattendedClose : kUserClose);
      testing::internal::CaptureStderr();
      int code = Run(input);
      std::string errors = testing::internal::GetCapturedStderr();
      std::string told = "The results could not be kept in " + fileAndCause + ". What was kept before is left as it was.";
      // The start may have said that the folder cannot be made: the close says it again.
      std::vector<ShownMessage> atClose;
      for (const ShownMessage& message : shown)
        if (message.text.starts_with("The results could not")) atClose.push_back(message);
      if (unattended) {
        EXPECT_EQ(code, 1);
        EXPECT_EQ(errors, "reckoner: " + told + "\n");
        EXPECT_EQ(atClose, std::vector<ShownMessage>{});
      } else {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(atClose, (std::vector<ShownMessage>{{told, "Reckoner", MB_OK | MB_ICONEXCLAMATION}}));
      }
      if (hadOld) {
        EXPECT_EQ(Read(KeptResultsFile()), old);
      }
    }
  }
}

TEST_F(KeptResultsTroubleTest, AnUnattendedCloseThatSavesEndsWithStatusZeroAndNoWord) {
  KeepResultsOn();
  ScriptedInput input = Calculation("6*7", kUnattendedClose);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(input), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadKept().lines, std::vector<std::string>{"6*7 = 42"});
}

// After a save that could not make the state folder, the next start names that cause, not a
// file that cannot be read; and only once, not at every start.
TEST_F(KeptResultsTroubleTest, TheNextStartNamesTheRealCauseOnce) {
  std::filesystem::path file = StateHomeIsAFile();
  KeepResultsOn();
  std::vector<std::vector<std::string>> atStart;
  for (int start = 0; start < 3; ++start) {
    shown.clear();
    ScriptedInput input = Calculation("1", kUserClose);
    Run(input);
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown)
      if (message.text.starts_with("The kept results")) texts.push_back(message.text);
    atStart.push_back(texts);
  }
  std::string told = "The kept results in " + (file / "reckoner/results").string() + " could not be read: the folder " +
                     (file / "reckoner").string() + " cannot be made or opened (Not a directory). The list starts empty.";
  EXPECT_EQ(atStart, (std::vector<std::vector<std::string>>{{told}, {}, {}}));
  // Once mended, the next trouble is told again.
  std::filesystem::remove(file);
  Run(script.Click(IDCANCEL));
  std::filesystem::remove_all(file);
  Write(file, "again\n");
  shown.clear();
  ScriptedInput again = Calculation("1", kUserClose);
  Run(again);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().text, told);
}

// A refused file is set aside under a name that says so, and one set aside before is never
// written over.
TEST_F(KeptResultsTroubleTest, EachRefusedFileIsSetAsideBesideTheOthers) {
  KeepResultsOn();
  std::string path = KeptResultsFile().string();
  for (const char* bytes : {"first damaged", "second damaged", "third damaged"}) {
    WriteKept(bytes);
    shown.clear();
    ScriptedInput input = Calculation("2", kUserClose);
    Run(input);
  }
  EXPECT_EQ(Read(path + ".unreadable"), "first damaged");
  EXPECT_EQ(Read(path + ".unreadable-2"), "second damaged");
  EXPECT_EQ(Read(path + ".unreadable-3"), "third damaged");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().text.find("set aside as " + path + ".unreadable-3;"), std::string::npos) << shown.front().text;
  EXPECT_EQ(ReadKept().lines, std::vector<std::string>{"2 = 2"});
}

// A file damaged while the window was open is set aside at its close, not written over.
TEST_F(KeptResultsTroubleTest, AFileDamagedMeanwhileIsSetAsideAtTheClose) {
  KeepResultsOn();
  WriteKept("Reckoner results 1\nlines 1\n2 1 = 1\nhistory 0\n");
  ScriptedInput input;
  input.Then([this] { WriteKept("Reckoner results 1\nlines 5\n2 1 = 1\n"); }).Type("3").Press(VK_RETURN).Click(IDCANCEL);
  Run(input);
  EXPECT_EQ(Read(KeptResultsFile().string() + ".unreadable"), "Reckoner results 1\nlines 5\n2 1 = 1\n");
  EXPECT_EQ(ReadKept().lines, (std::vector<std::string>{"1 = 1", "3 = 3"}));
}

// What a save killed halfway leaves beside the file goes at the next save.
TEST_F(KeptResultsTroubleTest, ALeftoverOfAKilledSaveIsRemovedAtTheNextSave) {
  KeepResultsOn();
  std::filesystem::path leftover = KeptResultsFile().string() + ".new";
  WriteKept("Reckoner results 1\nlines 0\nhistory 0\n");
  Write(leftover, "Reckoner results 2\nkept 1 0\nlines 1000000\n0 1");
  ScriptedInput input = Calculation("8", kUserClose);
  Run(input);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(ReadKept().lines, std::vector<std::string>{"8 = 8"});
}

}  // namespace
}  // namespace test
