#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QSocketNotifier;

namespace desktop {

// Stands between Qt's Wayland client and the compositor, so that a connection that breaks can
// close the windows as a close request does. Qt's Wayland client ends the program from its own
// threads the moment it reads that the connection broke, with nothing saved; so Qt is given one
// end of a socket pair of the relay's (WAYLAND_SOCKET), and two threads carry the bytes and the
// descriptors between it and the compositor. When the compositor goes away, Qt's end stays open
// and quiet: the relay tells the event loop (`lost`), takes what Qt still writes, and only if the
// program has not ended a while later (Qt waiting on the compositor, say) closes Qt's end, so that
// Qt ends the program as it would have.
class WaylandRelay {
 public:
  // Before Qt connects: a relay to the compositor that WAYLAND_SOCKET or WAYLAND_DISPLAY names, or
  // nothing where none is named or it cannot be reached (Qt then finds that out itself).
  static std::unique_ptr<WaylandRelay> Start();
  ~WaylandRelay();
  WaylandRelay(const WaylandRelay&) = delete;
  WaylandRelay& operator=(const WaylandRelay&) = delete;

  // Right after Qt connected: false when Qt took another way to the display, and the relay is of
  // no use.
  bool TakenByQt();
  // `lost` runs in the event loop once the compositor is gone; nullptr for nothing.
  void Watch(std::function<void()> lost);
  bool Lost() const { return m_lost.load(); }

 private:
  WaylandRelay(int compositor, int mine, int qts);
  void CarryToCompositor();
  void CarryToQt();
  void MarkLost();

  int m_compositor;
  int m_mine;  // the relay's end of the pair
  int m_qts;   // Qt's end, until Qt took it
  int m_notice[2] = {-1, -1};
  std::atomic<bool> m_lost{false};
  std::atomic<bool> m_qtEnded{false};
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  bool m_stopping = false;
  std::unique_ptr<QSocketNotifier> m_notifier;
  std::function<void()> m_onLost;
  std::thread m_toCompositor;
  std::thread m_toQt;
};

}  // namespace desktop
