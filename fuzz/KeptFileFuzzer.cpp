// Any bytes as a kept-results file, read by a window whose list and history hold as many lines and
// expressions as the first byte says. What the reader takes must be what the writer writes: each
// record within the writer's bounds, and the file saved over itself with nothing added comes back
// byte for byte (a file of the first version in the second's form). What it refuses, a save sets
// aside as it was and never writes over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "keptfile/KeptFile.h"
#include "platform/text/Utf8.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr std::string_view kFirstHeading = "Reckoner results 1\n";
constexpr std::string_view kSecondHeading = "Reckoner results 2\nkept 0 0\n";

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::filesystem::path& Folder() {
  // In memory where there is such a folder: every save syncs the file and its folder.
  static test::TemporaryFolder folder("reckoner-kept-file-fuzz", std::filesystem::is_directory("/dev/shm")
                                                                      ? std::filesystem::path("/dev/shm")
                                                                      : std::filesystem::temp_directory_path());
  Require(!folder.Path().empty());
  return folder.Path();
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Require(out.good());
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reader hands each text with a NUL after it and none inside.
bool IsCString(std::string_view text) {
  return text.data()[text.size()] == '\0' && text.find('\0') == std::string_view::npos;
}

bool WritableLine(const KeptLine& line) {
  std::size_t position = line.resultPosition;
  return IsCString(line.text) && line.text.size() <= kLongestKeptLine &&
         (position == 0 || (position < line.text.size() &&
                            platform::CharacterBoundary(line.text, position, platform::Snap::Backward) == position));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::size_t mostLines = data[0] & 0x0F;
  std::size_t mostExpressions = data[0] >> 4;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::filesystem::path path = Folder() / "results";
  std::filesystem::path aside = Folder() / "results.unreadable";
  std::error_code ignored;
  std::filesystem::remove(aside, ignored);
  Write(path, bytes);

  std::size_t lines = 0;
  std::size_t expressions = 0;
  KeptResultsSink sink;
  sink.mostLines = mostLines;
  sink.mostExpressions = mostExpressions;
  sink.line = [&](const KeptLine& line) {
    Require(WritableLine(line));
    Require(++lines <= mostLines);
    return true;
  };
  sink.expression = [&](std::string_view expression) {
    Require(IsCString(expression) && expression.size() <= kLongestKeptExpression);
    Require(++expressions <= mostExpressions);
    return true;
  };
  KeptReadResult reading = ReadKeptResults(path.string(), sink);
  Require(reading.reading != KeptReading::Missing);

  KeptSession nothingAdded;
  nothingAdded.mostLines = mostLines;
  nothingAdded.mostExpressions = mostExpressions;
  nothingAdded.list.line = [](std::size_t) { return KeptLine{}; };
  nothingAdded.list.expression = [](std::size_t) { return std::string_view(); };
  KeptSaveResult saved = SaveKeptResults(path.string(), nothingAdded);
  Require(saved.saving == KeptSaving::Saved);

  if (reading.reading == KeptReading::Refused) {
    Require(reading.trouble.problem == KeptProblem::Damaged);
    Require(Read(aside) == bytes);
    return 0;
  }
  Require(reading.mark.fromFile);
  std::string expected(bytes);
  if (expected.starts_with(kFirstHeading)) expected.replace(0, kFirstHeading.size(), kSecondHeading);
  Require(Read(path) == expected);
  Require(!std::filesystem::exists(aside));
  return 0;
}
