#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/menus/SystemMenu.h"
#include "tests/program/ProgramFixture.h"
#include "keptfile/KeptFile.h"

namespace test {

// The program with Keep Results, and what its file holds; windows of the program in processes of
// their own that share the fixture's folders, as two windows a user opened do.
class KeptResultsTest : public ProgramTest {
 protected:
  static void ChooseKeepResults() { SendMessage(Dialog(), WM_SYSCOMMAND, IDM_KEEP_RESULTS, 0); }
  void KeepResultsOn() const { WriteSettings("[Settings]\nKeepResults=1\n"); }
  void WriteKept(const std::string& bytes) const {
    std::filesystem::create_directories(KeptResultsFile().parent_path());
    Write(KeptResultsFile(), bytes);
  }

  // The lines and the history in the kept file as the program reads it back; nothing when it
  // refuses the file.
  struct Kept {
    KeptReading reading = KeptReading::Missing;
    std::vector<std::string> lines;
    std::vector<std::string> history;
  };
  Kept ReadKept() const {
    Kept kept;
    KeptResultsSink sink;
    sink.mostLines = sink.mostExpressions = 1000;
    sink.line = [&](const KeptLine& line) {
      kept.lines.emplace_back(line.text);
      return true;
    };
    sink.expression = [&](std::string_view expression) {
      kept.history.emplace_back(expression);
      return true;
    };
    kept.reading = ReadKeptResults(KeptResultsFile().string(), sink).reading;
    if (kept.reading != KeptReading::Read) kept.lines = kept.history = {};
    return kept;
  }

  // A window in a process of its own: it runs the steps given, then waits at its close until
  // Close lets it go on.
  struct Window {
    pid_t pid = -1;
    int ready = -1;  // a byte once the window waits at its close
    int go = -1;     // a byte lets it close
  };
  Window Open(const std::function<void(ScriptedInput&)>& steps) {
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      ScriptedInput input;
      steps(input);
      input.Then([&] {
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(ready[1], &byte, 1);
        [[maybe_unused]] ssize_t read = ::read(go[0], &byte, 1);
      });
      input.Click(IDCANCEL);
      // A message at the close would wait for an answer forever.
      std::vector<ShownMessage> ignored;
      AnswerMessageBox(input, ignored);
      ::_exit(Run(input));
    }
    ::close(ready[1]);
    ::close(go[0]);
    Window window{pid, ready[0], go[1]};
    char byte;
    // The window has read what it shows and done its work before the next one starts.
    if (::read(window.ready, &byte, 1) != 1) window.pid = -1;
    return window;
  }
  static void LetClose(const Window& window) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(window.go, &byte, 1);
  }
  // The window's exit status once it has closed; -1 when it did not end normally.
  static int Ended(const Window& window) {
    int status = 0;
    if (window.pid < 0 || ::waitpid(window.pid, &status, 0) != window.pid) return -1;
    ::close(window.ready);
    ::close(window.go);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static int Close(const Window& window) {
    LetClose(window);
    return Ended(window);
  }
  // Steps that calculate each of `texts`.
  static std::function<void(ScriptedInput&)> Calculating(std::vector<std::string> texts) {
    return [texts](ScriptedInput& input) {
      for (const std::string& text : texts) input.Type(text).Press(VK_RETURN);
    };
  }
};

}  // namespace test
