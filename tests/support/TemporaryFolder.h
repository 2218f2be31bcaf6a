#pragma once

#include <filesystem>
#include <string_view>

namespace test {

// A new folder under the system's temporary folder, removed with everything in it when the object
// goes. Tests, benchmarks and fuzzers keep their settings and files in one.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "reckoner-test");
  // Under `base` instead, a folder in memory (/dev/shm) for instance.
  TemporaryFolder(std::string_view prefix, const std::filesystem::path& base);
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace test
