// The desktop benchmarks run inside a Qt application, on the display that DISPLAY names or,
// without one, off screen (the start-up benchmarks then skip). Qt and the program find their
// settings, caches and state in a scratch of their own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/ScratchPlaces.h"

int main(int argc, char** argv) {
  const test::ScratchPlaces places("reckoner-bench", test::ScratchPlaces::Runtime::Session);
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
