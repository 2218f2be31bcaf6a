/*
 * Finds what changed in one directory by comparing scans: the constructor's scan is the baseline,
 * and HandOver sends the differences from it through PageStore, then keeps its own scan as the
 * next baseline.
 */
#include "frontends/web/storage/StoredFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "frontends/web/page/PageBridge.h"

namespace web {

// Files already present now count as handed over, so kept files must be back in place before
// construction.
StoredFiles::StoredFiles(std::string directory) : m_directory(std::move(directory)) { m_handed = Scan(); }

std::map<std::string, StoredFiles::Stamp> StoredFiles::Scan() const {
  std::map<std::string, Stamp> files;
  DIR* listing = ::opendir(m_directory.c_str());
  if (!listing) return files;
  while (const dirent* entry = ::readdir(listing)) {
    std::string path = m_directory + "/" + entry->d_name;
    struct stat status {};
    // Passes over "." and "..", subdirectories, and a file that vanished since it was listed.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    files[path] = {status.st_ino, status.st_size, static_cast<long long>(status.st_mtime)};
  }
  ::closedir(listing);
  return files;
}

void StoredFiles::HandOver() {
  std::map<std::string, Stamp> now = Scan();
  for (const auto& [path, stamp] : now) {
    auto handed = m_handed.find(path);
    if (handed != m_handed.end() && handed->second == stamp) continue;
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) continue;
    PageStore(path, &text);
  }
  for (const auto& [path, stamp] : m_handed) {
    if (!now.contains(path)) PageStore(path, nullptr);
  }
  // Replaced last, because the loop above needs the old map to find removed files.
  m_handed = std::move(now);
}

}  // namespace web
