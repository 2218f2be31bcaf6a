#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/terminal/input/InputDecoder.h"
#include "frontends/terminal/input/PasteEvents.h"

// A paste through the terminal's decoder, byte by byte as the terminal's reads hand it over: the
// cost grows with its length alone, also beyond the length the decoder keeps. And a paste of
// hundreds of dropped paths turned into the drop.
namespace {

void DecodePaste(benchmark::State& state) {
  const std::string paste = "\x1b[200~" + std::string(static_cast<std::size_t>(state.range(0)), '7') + "\x1b[201~";
  for (auto _ : state) {
    terminal::InputDecoder decoder;
    decoder.Add(paste);
    benchmark::DoNotOptimize(decoder.Next());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(paste.size()));
}

BENCHMARK(DecodePaste)->Arg(64 << 10)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void DropOfPastedPaths(benchmark::State& state) {
  std::filesystem::path directory = std::filesystem::temp_directory_path() / "reckoner-bench-paste";
  std::filesystem::create_directories(directory);
  terminal::PastedText paste;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    std::filesystem::path file = directory / ("a file of expressions, number " + std::to_string(i) + ".txt");
    std::ofstream(file) << "1+1\n";
    paste.text += "'" + file.string() + "'\r";
  }
  for (auto _ : state) benchmark::DoNotOptimize(terminal::PasteEvents(paste, [] { return POINT{1, 1}; }));
  std::filesystem::remove_all(directory);
}

BENCHMARK(DropOfPastedPaths)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
