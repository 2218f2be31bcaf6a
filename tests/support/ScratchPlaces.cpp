#include "tests/support/ScratchPlaces.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <string_view>
#include <utility>

namespace test {

ScratchPlaces::ScratchPlaces(std::string_view prefix, Runtime runtime) : m_folder(prefix) { Enter(runtime); }

ScratchPlaces::ScratchPlaces(std::string_view prefix, const std::filesystem::path& base, Runtime runtime)
    : m_folder(prefix, base) {
  Enter(runtime);
}

void ScratchPlaces::Enter(Runtime runtime) {
  // Without a scratch the program would run on the places of whoever runs it: better no run at all.
  if (Path().empty()) {
    std::fputs("no scratch folder could be made for the program's places\n", stderr);
    std::abort();
  }
  for (const auto& [variable, folder] : kPlaceVariables) {
    if (runtime == Runtime::Session && std::string_view(variable) == "XDG_RUNTIME_DIR") continue;
    m_environment.Set(variable, (Path() / folder).c_str());
  }
  // The program makes the folders of its own places when it writes there, and a test may want one
  // missing. A home and a runtime folder are there before anyone logs in, the runtime folder for
  // its owner only.
  std::error_code ignored;
  std::filesystem::create_directory(Home(), ignored);
  if (runtime == Runtime::Scratch) ::mkdir((Path() / "runtime").c_str(), 0700);
}

}  // namespace test
