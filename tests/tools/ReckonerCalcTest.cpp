// reckoner-calc as a user runs it: arguments, files, standard input, output and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TemporaryFolder.h"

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

// Where the tool's standard streams go; a negative `out` leaves standard output closed.
struct Streams {
  int in = -1;
  int out = -1;
  int err = -1;
  bool ignorePipeSignal = false;
};

pid_t Spawn(const std::vector<std::string>& arguments, const Streams& streams) {
  pid_t child = fork();
  if (child == 0) {
    // Moved above the three standard descriptors first, so that no dup2 overwrites a source.
    int in = fcntl(streams.in, F_DUPFD, 10);
    int out = streams.out < 0 ? -1 : fcntl(streams.out, F_DUPFD, 10);
    int err = fcntl(streams.err, F_DUPFD, 10);
    dup2(in, 0);
    if (out < 0) close(1); else dup2(out, 1);
    dup2(err, 2);
    // The test's own pipe ends must not stay open in the tool, or it never sees the end of its input.
    for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
    // An ignored signal stays ignored across exec, as a shell's "trap '' PIPE" leaves it.
    signal(SIGPIPE, streams.ignorePipeSignal ? SIG_IGN : SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(RECKONER_CALC)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(RECKONER_CALC, argv.data());
    _exit(127);
  }
  return child;
}

pid_t Spawn(const std::vector<std::string>& arguments, int in, int out, int err) {
  return Spawn(arguments, Streams{in, out, err});
}

// The exit status, or 128 and the signal for a tool that was killed, as a shell shows it.
int ExitStatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

int InputFrom(const std::string& input) {
  char inputPath[] = "/tmp/reckoner-in-XXXXXX";
  int in = mkstemp(inputPath);
  write(in, input.data(), input.size());
  lseek(in, 0, SEEK_SET);
  unlink(inputPath);
  return in;
}

// Runs the tool with the given streams, standard error captured, and waits for it.
ToolRun RunWith(const std::vector<std::string>& arguments, Streams streams, FILE* out = nullptr) {
  FILE* err = std::tmpfile();
  streams.err = fileno(err);
  pid_t child = Spawn(arguments, streams);
  ToolRun run;
  waitpid(child, &run.status, 0);
  run.status = ExitStatusOf(run.status);
  if (out) {
    lseek(fileno(out), 0, SEEK_SET);
    run.out = ReadAll(fileno(out));
  }
  lseek(fileno(err), 0, SEEK_SET);
  run.err = ReadAll(fileno(err));
  std::fclose(err);
  return run;
}

// Runs the tool with `input` as standard input (through a file, so it is no terminal).
ToolRun Calc(const std::vector<std::string>& arguments, const std::string& input = "") {
  int in = InputFrom(input);
  FILE* out = std::tmpfile();
  ToolRun run = RunWith(arguments, Streams{in, fileno(out)}, out);
  close(in);
  std::fclose(out);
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

  EXPECT_EQ(Calc({"--help"}).status, 0);
  EXPECT_NE(Calc({"--version"}).out.find("reckoner-calc"), std::string::npos);
}

// A usage error says what is wrong in one line and where the options are told in another.
TEST(ReckonerCalcTest, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--output", "octal", "1"}, "--output takes normal, scientific, hexadecimal, binary or 0 to 3, not octal"},
      {{"--angle"}, "option --angle needs a value"},
      {{"--frobnicate", "1"}, "unknown option --frobnicate"},
      {{"-f"}, "-f needs at least one FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    ToolRun run = Calc(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("reckoner-calc: ") + c.problem +
                           "\nTry 'reckoner-calc --help' for more information.\n");
  }
}

TEST(ReckonerCalcTest, FilesAndStandardInput) {
  std::string first = WriteTemporaryFile("1+1\r\n\n2*3");
  std::string second = WriteTemporaryFile(std::string(300, '4') + "\n5\n");
  ToolRun run = Calc({"-f", first, "/nonexistent/file", "-", second}, "9/3\n");
  EXPECT_EQ(run.out, "1+1 = 2\n2*3 = 6\n9/3 = 3\n444444444444444 >> = Extra character(s) or line too long\n5 = 5\n");
  EXPECT_EQ(run.err, "Could not open file: /nonexistent/file: No such file or directory\n");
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

// Input that cannot be read: which file and why, after the framework's own words.
TEST(ReckonerCalcTest, InputThatCannotBeRead) {
  std::string directory = testing::TempDir();
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  struct Case {
    const char* id;
    std::vector<std::string> arguments;
    bool directoryAsInput;
    std::string err;
  } cases[] = {
      {"directory-as-standard-input", {}, true,
       "Internal application error. Reading standard input failed: Is a directory\n"},
      {"directory-as-dash", {"-f", "-"}, true,
       "Internal application error. Reading standard input failed: Is a directory\n"},
      {"directory-as-file", {"-f", directory}, false, "Could not open file: " + directory + ": Is a directory\n"},
      {"missing-file", {"-f", "/nonexistent/file"}, false,
       "Could not open file: /nonexistent/file: No such file or directory\n"},
      // The kernel refuses to read an unmapped page of a process's memory.
      {"read-error", {"-f", "/proc/self/mem"}, false,
       "Internal application error. Reading /proc/self/mem failed: Input/output error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int in = c.directoryAsInput ? open(directory.c_str(), O_RDONLY) : InputFrom("");
    FILE* out = std::tmpfile();
    ToolRun run = RunWith(c.arguments, Streams{in, fileno(out)}, out);
    close(in);
    std::fclose(out);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
}

// Output that cannot be written is never a success: the first failure is told and ends the tool.
TEST(ReckonerCalcTest, OutputFaults) {
  // Far more output than one buffer holds, so that failures show in the middle of the work.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "1+" + std::to_string(i) + "\n";
  std::string manyLines = WriteTemporaryFile(many);
  std::string oneLine = WriteTemporaryFile("1+1\n");
  enum class Sink { DeviceFull, Closed, GonePipeSignalIgnored, GonePipe };
  struct Case {
    const char* id;
    std::vector<std::string> arguments;
    Sink sink;
    int status;
    std::string err;
  } cases[] = {
      {"full-arguments", {"1+1", "2+2"}, Sink::DeviceFull, 2, "reckoner-calc: write error: No space left on device\n"},
      {"full-file", {"-f", manyLines}, Sink::DeviceFull, 2, "reckoner-calc: write error: No space left on device\n"},
      {"full-help", {"--help"}, Sink::DeviceFull, 2, "reckoner-calc: write error: No space left on device\n"},
      {"full-version", {"--version"}, Sink::DeviceFull, 2, "reckoner-calc: write error: No space left on device\n"},
      {"closed-arguments", {"1+1"}, Sink::Closed, 2, "reckoner-calc: write error: Bad file descriptor\n"},
      // The input file opens as descriptor 1: its lines must not seem written.
      {"closed-file-takes-descriptor-1", {"-f", oneLine}, Sink::Closed, 2,
       "reckoner-calc: write error: Bad file descriptor\n"},
      {"closed-nothing-to-write", {""}, Sink::Closed, 0, ""},
      {"gone-reader-signal-ignored", {"-f", manyLines}, Sink::GonePipeSignalIgnored, 2,
       "reckoner-calc: write error: Broken pipe\n"},
      {"gone-reader-help", {"--help"}, Sink::GonePipeSignalIgnored, 2, "reckoner-calc: write error: Broken pipe\n"},
      {"gone-reader-killed-by-signal", {"-f", manyLines}, Sink::GonePipe, 128 + SIGPIPE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int in = InputFrom("");
    Streams streams{in, -1};
    int pipeEnds[2] = {-1, -1};
    if (c.sink == Sink::DeviceFull) streams.out = open("/dev/full", O_WRONLY);
    if (c.sink == Sink::GonePipe || c.sink == Sink::GonePipeSignalIgnored) {
      ASSERT_EQ(pipe(pipeEnds), 0);
      close(pipeEnds[0]);
      streams.out = pipeEnds[1];
      streams.ignorePipeSignal = c.sink == Sink::GonePipeSignalIgnored;
    }
    ToolRun run = RunWith(c.arguments, streams);
    if (streams.out >= 0) close(streams.out);
    close(in);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
  std::remove(manyLines.c_str());
  std::remove(oneLine.c_str());
}

// After a failed write nothing more is read: the tool does not wait for input it cannot answer.
TEST(ReckonerCalcTest, AFailedWriteStopsTheReading) {
  int toTool[2];
  ASSERT_EQ(pipe(toTool), 0);
  int full = open("/dev/full", O_WRONLY);
  FILE* err = std::tmpfile();
  pid_t child = Spawn({}, toTool[0], full, fileno(err));
  close(toTool[0]);
  close(full);
  ASSERT_EQ(write(toTool[1], "1+1\n", 4), 4);
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < 1000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++waited) usleep(10000);
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "still reading after the write failed";
  } else {
    EXPECT_EQ(ExitStatusOf(status), 2);
  }
  close(toTool[1]);
  std::fclose(err);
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

// A named pipe is read as cat reads it: the tool waits for a writer that comes late, and reads to
// the writer's end.
TEST(ReckonerCalcTest, ANamedPipeWaitsForItsWriter) {
  // In a folder of its own: another run of the suite, in another build, uses the same name.
  test::TemporaryFolder folder("reckoner-calc-fifo");
  std::string fifo = (folder.Path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int fromTool[2], errors = open("/dev/null", O_WRONLY), in = InputFrom("");
  ASSERT_EQ(pipe(fromTool), 0);
  pid_t child = Spawn({"-f", fifo}, in, fromTool[1], errors);
  close(fromTool[1]);
  // The writer comes late; a tool that did not wait has ended by then, and a writer that
  // does not wait itself finds no reader.
  usleep(500 * 1000);
  int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_GE(writer, 0) << "no reader waits on the pipe";
  if (writer >= 0) {
    std::string lines = "1+1\n2*3\n";
    EXPECT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    close(writer);
  }
  EXPECT_EQ(ReadAll(fromTool[0]), writer >= 0 ? "1+1 = 2\n2*3 = 6\n" : "");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(ExitStatusOf(status), 0);
  close(fromTool[0]);
  close(errors);
  close(in);
}

}  // namespace
