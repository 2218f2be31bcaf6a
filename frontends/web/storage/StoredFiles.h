#pragma once

#include <map>
#include <string>
#include <sys/types.h>

namespace web {

// The program's places (its settings directory and its state directory) live in the page's
// memory; the browser's storage keeps them between visits. The page puts the kept files back in
// place before the program starts; each time the program waits, what it wrote or removed since
// goes to the page, whole. The program writes its files by replacing them (a new file renamed
// over the old), so a changed file is a new inode, a new size or a new time.
class StoredFiles {
 public:
  explicit StoredFiles(std::string directory);
  void HandOver();

 private:
  struct Stamp {
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  std::map<std::string, Stamp> Scan() const;

  std::string m_directory;
  std::map<std::string, Stamp> m_handed;
};

}  // namespace web
