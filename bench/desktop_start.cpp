// From the start of a program to its first painted frame on the X display, and its resident
// memory after start: the desktop window, a bare Qt window, and another calculator of the
// desktop where it is installed, on the display that DISPLAY names (make bench starts one with
// scripts/virtual-desktop.sh).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScratchPlaces.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One measured start: the time from just before the spawn to the first painted content, and the
// memory read about 300 ms after that.
struct Start {
  double milliseconds;
  long residentKiB;
};

// Finds the VmRSS line of the kernel's status file. For "VmRSS:   51200 kB" the parse begins after
// the six characters of the label, skips the blanks and stops at the unit, giving 51200. A process
// without such a line, or one already gone, gives 0.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Whether the middle line of the window shows anything but the black of the empty display.
bool Painted(xcb_connection_t* connection, xcb_window_t window, uint16_t width, uint16_t height) {
  xcb_get_image_cookie_t cookie =
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, static_cast<int16_t>(height / 2), width, 1, ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
  // The request fails, for example, when the window is no longer mapped; that counts as not
  // painted, and the caller asks again.
  if (!reply) return false;
  const uint8_t* data = xcb_get_image_data(reply);
  int length = xcb_get_image_data_length(reply);
  bool painted = std::any_of(data, data + length, [](uint8_t byte) { return byte != 0; });
  free(reply);
  return painted;
}

// The program inherits the places of the caller's scratch.
std::optional<Start> MeasureStart(const std::vector<std::string>& command) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  Clock::time_point started = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  std::optional<Start> start;
  Clock::time_point deadline = started + std::chrono::seconds(20);
  xcb_window_t window = 0;
  uint16_t width = 0, height = 0;
  while (Clock::now() < deadline && !start) {
    if (window == 0) {
      xcb_generic_event_t* event = xcb_poll_for_event(connection);
      if (!event) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window), nullptr);
        // The program's main window, not a helper window of its toolkit.
        if (geometry && geometry->width >= 100 && geometry->height >= 60) {
          window = map->window;
          width = geometry->width;
          height = geometry->height;
        }
        free(geometry);
      }
      free(event);
    } else if (Painted(connection, window, width, height)) {
      start = Start{std::chrono::duration<double, std::milli>(Clock::now() - started).count(), 0};
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  if (start) {
    // Resident memory once the start is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    start->residentKiB = ResidentKiB(pid);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  xcb_disconnect(connection);
  return start;
}

void StartToFirstFrame(benchmark::State& state, std::vector<std::string> command) {
  if (!std::filesystem::exists(command.front())) {
    state.SkipWithError(("not installed: " + command.front()).c_str());
    return;
  }
  long resident = 0;
  for (auto _ : state) {
    // Every start is a first one, with no settings or caches of an earlier start.
    std::optional<Start> start;
    {
      const test::ScratchPlaces places("reckoner-bench", test::ScratchPlaces::Runtime::Session);
      start = MeasureStart(command);
    }
    if (!start) {
      state.SkipWithError("no window was painted (is there a display?)");
      break;
    }
    state.SetIterationTime(start->milliseconds / 1000.0);
    resident = std::max(resident, start->residentKiB);
  }
  state.counters["resident_MiB"] = static_cast<double>(resident) / 1024.0;
}

}  // namespace

// The fixed count keeps the library from choosing its own number of iterations, each of which
// starts a whole program.
BENCHMARK_CAPTURE(StartToFirstFrame, reckoner_desktop, std::vector<std::string>{RECKONER_PROGRAM, "--desktop"})
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, bare_qt_window, std::vector<std::string>{BARE_QT_WINDOW})
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, speedcrunch, std::vector<std::string>{"/usr/bin/speedcrunch"})
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
