#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace test {

// Each variable of the program's places and the folder, under the scratch, that it names. The home
// is there too: a program that reads an unset or relative variable falls back to a folder under it.
inline constexpr std::pair<const char*, const char*> kPlaceVariables[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", "state"},
    {"XDG_DATA_HOME", "data"},  {"XDG_CACHE_HOME", "cache"},   {"XDG_RUNTIME_DIR", "runtime"},
};

// Every place of its user's that the program reads or writes (the home, the settings, the state,
// the data, the cache, the runtime folder), pointed into one temporary folder for as long as the
// object lives; the environment is put back afterwards and the folder removed. Every test,
// benchmark and fuzzer that runs the program makes one before it starts, so that nothing of
// whoever runs them is read or touched; a program started from it inherits the places.
class ScratchPlaces {
 public:
  // A program that draws on a Wayland display finds the display's socket in the session's runtime
  // folder, and keeps it.
  enum class Runtime { Scratch, Session };

  explicit ScratchPlaces(std::string_view prefix = "reckoner-test", Runtime runtime = Runtime::Scratch);
  // Under `base` instead, a folder in memory (/dev/shm) for instance.
  ScratchPlaces(std::string_view prefix, const std::filesystem::path& base, Runtime runtime = Runtime::Scratch);
  ScratchPlaces(const ScratchPlaces&) = delete;
  ScratchPlaces& operator=(const ScratchPlaces&) = delete;

  // The temporary folder that holds the places, and room for the caller's own files.
  const std::filesystem::path& Path() const { return m_folder.Path(); }
  std::filesystem::path Home() const { return Path() / "home"; }
  // The program's folders in the places: its settings files, and what it keeps between runs.
  std::filesystem::path SettingsDirectory() const { return Path() / "config" / "reckoner"; }
  std::filesystem::path KeptResultsFile() const { return Path() / "state" / "reckoner" / "results"; }

 private:
  void Enter(Runtime runtime);

  // Made first and removed last: the environment points into it.
  TemporaryFolder m_folder;
  ScopedEnvironment m_environment;
};

}  // namespace test
