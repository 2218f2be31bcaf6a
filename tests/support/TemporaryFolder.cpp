/*
 * Makes a folder with a unique name and deletes it with its contents when the object goes. If it
 * cannot be made, the path stays empty and the destructor does nothing.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace test {

namespace {

std::filesystem::path SystemTemporaryFolder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : base;
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix) : TemporaryFolder(prefix, SystemTemporaryFolder()) {}

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& base) {
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so `pattern` then holds the real name.
  if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (m_path.empty()) return;
  // A test may have taken its own rights away from a folder inside, to see a write fail.
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
  // A folder is visited before it is entered, so its rights are back in time. Links are left out,
  // since the change would reach their targets.
  for (auto entry = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ignored);
       entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(m_path, ignored);
}

}  // namespace test
