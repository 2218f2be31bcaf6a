// reckoner-calc as a user runs it: arguments, files, standard input, output and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ToolRun {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

pid_t Spawn(const std::vector<std::string>& arguments, int in, int out, int err) {
  pid_t child = fork();
  if (child == 0) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The test's own pipe ends must not stay open in the tool, or it never sees the end of its input.
    for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
    std::vector<char*> argv{const_cast<char*>(RECKONER_CALC)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(RECKONER_CALC, argv.data());
    _exit(127);
  }
  return child;
}

// Runs the tool with `input` as standard input (through a file, so it is no terminal).
ToolRun Calc(const std::vector<std::string>& arguments, const std::string& input = "") {
  char inputPath[] = "/tmp/reckoner-in-XXXXXX";
  int in = mkstemp(inputPath);
  write(in, input.data(), input.size());
  lseek(in, 0, SEEK_SET);
  unlink(inputPath);
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  pid_t child = Spawn(arguments, in, fileno(out), fileno(err));
  ToolRun run;
  waitpid(child, &run.status, 0);
  run.status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
  lseek(fileno(out), 0, SEEK_SET);
  lseek(fileno(err), 0, SEEK_SET);
  run.out = ReadAll(fileno(out));
  run.err = ReadAll(fileno(err));
  close(in);
  std::fclose(out);
  std::fclose(err);
  return run;
}

std::string WriteTemporaryFile(const std::string& content) {
  char path[] = "/tmp/reckoner-file-XXXXXX";
  int descriptor = mkstemp(path);
  write(descriptor, content.data(), content.size());
  close(descriptor);
  return path;
}

TEST(ReckonerCalcTest, ExpressionArguments) {
  ToolRun run = Calc({"2*SIN(30)", "", ";note", "-5+3"});
  EXPECT_EQ(run.out, "2*SIN(30) = 1\n;note\n-5+3 = -2\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(ReckonerCalcTest, Options) {
  struct Case {
    std::vector<std::string> arguments;
    const char* out;
  } cases[] = {
      {{"--output", "scientific", "1234.5"}, "1234.5 = 1.2345e+003\n"},
      {{"--output=hexadecimal", "255"}, "255 = $FF\n"},
      {{"--output", "3", "5"}, "5 = #101\n"},
      {{"--angle", "radians", "SIN(PI)"}, "SIN(PI) = 0\n"},
      {{"--angle", "Radians", "COS(PI)"}, "COS(PI) = -1\n"},
      {{"--angle=2", "ASIN(-1)"}, "ASIN(-1) = -100\n"},
      {{"--decimal-separator", ",", "1.5+1"}, "1,5+1 = 2,5\n"},
      {{"--", "--2"}, "--2 = Term expected\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(Calc(c.arguments).out, c.out);
  }
}

TEST(ReckonerCalcTest, ExitStatus) {
  EXPECT_EQ(Calc({"1+1", "2*/3", "3"}).status, 1);
  EXPECT_EQ(Calc({"1+1", "2*/3"}).out, "1+1 = 2\n2*/3 = Power expected\n");

  ToolRun tooLong = Calc({std::string(256, '1'), "7"});
  EXPECT_EQ(tooLong.out, "7 = 7\n");
  EXPECT_EQ(tooLong.err, "Please enter no more than 255 characters.\n");
  EXPECT_EQ(tooLong.status, 1);

  for (std::vector<std::string> usage : {std::vector<std::string>{"--output", "octal", "1"},
                                         {"--angle"}, {"--frobnicate", "1"}, {"-f"}}) {
    SCOPED_TRACE(usage[0]);
    ToolRun run = Calc(usage);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
  EXPECT_EQ(Calc({"--help"}).status, 0);
  EXPECT_NE(Calc({"--version"}).out.find("reckoner-calc"), std::string::npos);
}

TEST(ReckonerCalcTest, FilesAndStandardInput) {
  std::string first = WriteTemporaryFile("1+1\r\n\n2*3");
  std::string second = WriteTemporaryFile(std::string(300, '4') + "\n5\n");
  ToolRun run = Calc({"-f", first, "/nonexistent/file", "-", second}, "9/3\n");
  EXPECT_EQ(run.out, "1+1 = 2\n2*3 = 6\n9/3 = 3\n444444444444444 >> = Extra character(s) or line too long\n5 = 5\n");
  EXPECT_EQ(run.err, "Could not open file: /nonexistent/file\n");
  EXPECT_EQ(run.status, 2);
  std::remove(first.c_str());
  std::remove(second.c_str());

  ToolRun piped = Calc({}, "1,5*2\n;done\n");
  EXPECT_EQ(piped.out, "1.5*2 = 3\n;done\n");
  EXPECT_EQ(piped.status, 0);
}

TEST(ReckonerCalcTest, BinaryInputGivesLinesAndNothingElse) {
  std::string junk;
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919) % 256);
  std::string path = WriteTemporaryFile(junk);
  ToolRun run = Calc({"-f", path});
  std::remove(path.c_str());
  EXPECT_TRUE(run.status == 0 || run.status == 1);
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
}

// Each answer arrives before the next line is written: the tool can be driven line by line.
TEST(ReckonerCalcTest, AnswersEachLineBeforeTheNextArrives) {
  int toTool[2], fromTool[2], errors = open("/dev/null", O_WRONLY);
  ASSERT_EQ(pipe(toTool), 0);
  ASSERT_EQ(pipe(fromTool), 0);
  pid_t child = Spawn({}, toTool[0], fromTool[1], errors);
  close(toTool[0]);
  close(fromTool[1]);
  for (std::string expression : {"1+1", "2*3", "SQRT(16)"}) {
    std::string line = expression + "\n";
    ASSERT_EQ(write(toTool[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    pollfd ready{fromTool[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "no answer to " << expression;
    char buffer[256];
    ssize_t n = read(fromTool[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)).rfind(expression + " = ", 0), 0u);
  }
  close(toTool[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(fromTool[0]);
  close(errors);
}

}  // namespace
