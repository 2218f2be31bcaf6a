#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace test {

// The user that permissions bind: under the superuser, as the tests run in CI, the traditional
// unprivileged "nobody"; otherwise the user running the tests.
inline uid_t OrdinaryUid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
inline gid_t OrdinaryGid() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

// Runs `body` in a child process, as the ordinary user when `asOrdinaryUser`, and returns what it
// returns. The body reports through its answer, not through test assertions, which would be lost
// with the child.
inline std::string InChildProcess(const std::function<std::string()>& body, bool asOrdinaryUser = false) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    bool dropped = !asOrdinaryUser || ::geteuid() != 0 ||
                   (::setgroups(0, nullptr) == 0 && ::setresgid(OrdinaryGid(), OrdinaryGid(), OrdinaryGid()) == 0 &&
                    ::setresuid(OrdinaryUid(), OrdinaryUid(), OrdinaryUid()) == 0);
    std::string answer = dropped ? body() : "could not become an ordinary user";
    for (std::size_t done = 0; done < answer.size();) {
      ssize_t count = ::write(ends[1], answer.data() + done, answer.size() - done);
      if (count <= 0) break;
      done += static_cast<std::size_t>(count);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, buffer + count);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return answer;
}

inline std::string AsOrdinaryUser(const std::function<std::string()>& body) { return InChildProcess(body, true); }

// Hands a tree to the ordinary user, so that it can work there as in its own home.
inline void GiveToOrdinaryUser(const std::filesystem::path& tree) {
  if (::geteuid() != 0) return;
  ::lchown(tree.c_str(), OrdinaryUid(), OrdinaryGid());
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, ignored))
    ::lchown(entry.path().c_str(), OrdinaryUid(), OrdinaryGid());
}

}  // namespace test
