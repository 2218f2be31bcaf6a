// reckoner --help and --version, and reckoner-desktop's, as a shell runs them: what reaches standard output, what is said
// on standard error when it cannot, and the exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace test {
namespace {

// Spawns a program with its standard output sent to a chosen sink, waits for it to end, and
// compares its exit status and output with a table of expected rows. RunProgram sets up the
// child's descriptors and gathers the result in a ProgramRun, reading the captured streams back
// through ReadFrom. Both tests walk their rows through that one path, so a new case needs only a
// new row.
enum class Sink { File, DeviceFull, Closed };

struct ProgramRun {
  // Stays -1 when the program could not be started, a value that no exit status can have.
  int status = -1;
  std::string out;
  std::string err;
};

// The child writes through a duplicate of this descriptor and so moves the shared file offset;
// without the rewind, reading would begin after its last byte.
std::string ReadFrom(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

ProgramRun RunProgram(const char* program, const char* option, Sink sink) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child, in the order added, so the test's own standard output is
  // untouched.
  if (sink == Sink::File) posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  // Every write to /dev/full fails with ENOSPC, which stands in for a full disk without filling
  // one.
  if (sink == Sink::DeviceFull) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
  if (sink == Sink::Closed) posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err), STDERR_FILENO);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(option), nullptr};
  // No display: a program that opened its window instead would fail.
  char* envp[] = {nullptr};
  pid_t child = -1;
  ProgramRun run;
  // posix_spawn returns an error number rather than setting errno, so only 0 means there is a
  // child to wait for.
  if (posix_spawn(&child, program, &actions, nullptr, argv, envp) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal is reported as a shell does: signal 11 gives 139, which cannot pass for
    // the expected 0 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFrom(out);
  run.err = ReadFrom(err);
  std::fclose(out);
  std::fclose(err);
  return run;
}

TEST(HelpAndVersionTest, TheTextReachesStandardOutputOrTheFailureIsSaid) {
  const struct Row {
    const char* id;
    const char* option;
    Sink sink;
    int status;
    const char* outBegins;
    const char* err;
  } rows[] = {
      {"help", "--help", Sink::File, 0, "Usage: reckoner ", ""},
      {"version", "--version", Sink::File, 0, "reckoner ", ""},
      {"help-to-a-full-disk", "--help", Sink::DeviceFull, 2, "", "reckoner: write error: No space left on device\n"},
      {"version-to-a-full-disk", "--version", Sink::DeviceFull, 2, "", "reckoner: write error: No space left on device\n"},
      {"help-to-a-closed-output", "--help", Sink::Closed, 2, "", "reckoner: write error: Bad file descriptor\n"},
      {"version-to-a-closed-output", "--version", Sink::Closed, 2, "", "reckoner: write error: Bad file descriptor\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ProgramRun run = RunProgram(RECKONER_PROGRAM, row.option, row.sink);
    EXPECT_EQ(run.status, row.status);
    EXPECT_TRUE(run.out.starts_with(row.outBegins)) << run.out;
    // Compared whole, so an extra warning on standard error fails the row too.
    EXPECT_EQ(run.err, row.err);
  }
}

#ifdef RECKONER_DESKTOP_PROGRAM
TEST(HelpAndVersionTest, TheDesktopWindowAnswersWithoutADisplay) {
  const struct Row {
    const char* id;
    const char* option;
    Sink sink;
    int status;
    const char* outBegins;
    const char* err;
  } rows[] = {
      {"help", "--help", Sink::File, 0, "Usage: reckoner-desktop ", ""},
      {"short-help", "-h", Sink::File, 0, "Usage: reckoner-desktop ", ""},
      {"version", "--version", Sink::File, 0, "reckoner-desktop ", ""},
      {"help-to-a-full-disk", "--help", Sink::DeviceFull, 2, "", "reckoner-desktop: write error: No space left on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ProgramRun run = RunProgram(RECKONER_DESKTOP_PROGRAM, row.option, row.sink);
    EXPECT_EQ(run.status, row.status);
    EXPECT_TRUE(run.out.starts_with(row.outBegins)) << run.out;
    EXPECT_EQ(run.err, row.err);
  }
}
#endif

}  // namespace
}  // namespace test
