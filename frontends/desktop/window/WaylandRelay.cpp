#include "frontends/desktop/window/WaylandRelay.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace desktop {
namespace {

// A Wayland client sends at most 28 descriptors at once; room for more costs nothing.
constexpr std::size_t kMostDescriptors = 64;
constexpr std::size_t kChunk = 16 * 1024;
// How long the program has, once the compositor is gone, to close its windows before Qt's end
// is closed.
constexpr std::chrono::seconds kCloseTime{5};

void CloseAll(const std::vector<int>& descriptors) {
  for (int descriptor : descriptors) ::close(descriptor);
}

// What one side sent: its bytes, and the descriptors that came with them. 0 at the side's end,
// -1 when it broke.
ssize_t Receive(int from, char* bytes, std::vector<int>& descriptors) {
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptors)];
  iovec io{bytes, kChunk};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t count;
  do {
    count = ::recvmsg(from, &message, MSG_CMSG_CLOEXEC);
  } while (count < 0 && errno == EINTR);
  descriptors.clear();
  if (count < 0) return count;
  for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
    if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
    std::size_t n = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    const unsigned char* data = CMSG_DATA(part);
    for (std::size_t i = 0; i < n; ++i) {
      int descriptor;
      std::memcpy(&descriptor, data + i * sizeof(int), sizeof(int));
      descriptors.push_back(descriptor);
    }
  }
  // Descriptors cut off would leave the two sides out of step: as good as a broken connection.
  if (message.msg_flags & MSG_CTRUNC) return -1;
  return count;
}

// The bytes and, with the first of them, the descriptors; false when the other side is gone.
bool Send(int to, const char* bytes, std::size_t size, const std::vector<int>& descriptors) {
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptors)];
  std::size_t sent = 0;
  bool descriptorsSent = descriptors.empty();
  while (sent < size) {
    iovec io{const_cast<char*>(bytes + sent), size - sent};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    if (!descriptorsSent) {
      message.msg_control = control;
      message.msg_controllen = CMSG_SPACE(sizeof(int) * descriptors.size());
      cmsghdr* part = CMSG_FIRSTHDR(&message);
      part->cmsg_level = SOL_SOCKET;
      part->cmsg_type = SCM_RIGHTS;
      part->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
      std::memcpy(CMSG_DATA(part), descriptors.data(), sizeof(int) * descriptors.size());
    }
    ssize_t count = ::sendmsg(to, &message, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    descriptorsSent = true;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

// The compositor's socket: the descriptor WAYLAND_SOCKET hands over, else WAYLAND_DISPLAY's
// path, under XDG_RUNTIME_DIR unless it is absolute; -1 for none.
int ConnectToCompositor() {
  if (const char* handed = std::getenv("WAYLAND_SOCKET")) {
    char* end = nullptr;
    long descriptor = std::strtol(handed, &end, 10);
    if (end == handed || *end != '\0' || descriptor < 0 || ::fcntl(static_cast<int>(descriptor), F_GETFD) < 0) return -1;
    ::fcntl(static_cast<int>(descriptor), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(descriptor);
  }
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display) return -1;
  std::string path = display;
  if (path[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return -1;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

std::unique_ptr<WaylandRelay> WaylandRelay::Start() {
  int compositor = ConnectToCompositor();
  if (compositor < 0) return nullptr;
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    ::close(compositor);
    return nullptr;
  }
  ::setenv("WAYLAND_SOCKET", std::to_string(pair[1]).c_str(), 1);
  return std::unique_ptr<WaylandRelay>(new WaylandRelay(compositor, pair[0], pair[1]));
}

WaylandRelay::WaylandRelay(int compositor, int mine, int qts) : m_compositor(compositor), m_mine(mine), m_qts(qts) {
  if (::pipe2(m_notice, O_CLOEXEC | O_NONBLOCK) != 0) m_notice[0] = m_notice[1] = -1;
  m_toCompositor = std::thread([this] { CarryToCompositor(); });
  m_toQt = std::thread([this] { CarryToQt(); });
}

WaylandRelay::~WaylandRelay() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_stopped.notify_all();
  m_notifier.reset();
  m_qtEnded = true;
  ::shutdown(m_mine, SHUT_RDWR);
  ::shutdown(m_compositor, SHUT_RDWR);
  m_toCompositor.join();
  m_toQt.join();
  for (int descriptor : {m_compositor, m_mine, m_qts, m_notice[0], m_notice[1]}) {
    if (descriptor >= 0) ::close(descriptor);
  }
}

bool WaylandRelay::TakenByQt() {
  // Qt's Wayland client takes the descriptor and clears the variable; where it is still set, Qt
  // went another way, and where Qt fell back to X11 after taking it, the relay carries nothing.
  bool taken = !std::getenv("WAYLAND_SOCKET");
  ::unsetenv("WAYLAND_SOCKET");
  if (taken) m_qts = -1;
  return taken && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void WaylandRelay::Watch(std::function<void()> lost) {
  m_notifier.reset();
  m_onLost = std::move(lost);
  if (!m_onLost || m_notice[0] < 0) return;
  m_notifier = std::make_unique<QSocketNotifier>(m_notice[0], QSocketNotifier::Read);
  QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
    m_notifier->setEnabled(false);
    m_onLost();
  });
}

void WaylandRelay::MarkLost() {
  if (m_lost.exchange(true)) return;
  char byte = 1;
  if (m_notice[1] >= 0) [[maybe_unused]] ssize_t written = ::write(m_notice[1], &byte, 1);
}

void WaylandRelay::CarryToCompositor() {
  std::vector<char> bytes(kChunk);
  std::vector<int> descriptors;
  for (;;) {
    ssize_t count = Receive(m_mine, bytes.data(), descriptors);
    if (count <= 0) break;
    // Once the compositor is gone, what Qt writes is taken and dropped, so that Qt never waits
    // for room to write.
    if (!Lost() && !Send(m_compositor, bytes.data(), static_cast<std::size_t>(count), descriptors)) MarkLost();
    CloseAll(descriptors);
  }
  CloseAll(descriptors);
  // Qt disconnected (or the relay stops): the compositor is told by the end of the connection.
  m_qtEnded = true;
  ::shutdown(m_compositor, SHUT_RDWR);
}

void WaylandRelay::CarryToQt() {
  std::vector<char> bytes(kChunk);
  std::vector<int> descriptors;
  for (;;) {
    ssize_t count = Receive(m_compositor, bytes.data(), descriptors);
    if (count <= 0) break;
    bool sent = Send(m_mine, bytes.data(), static_cast<std::size_t>(count), descriptors);
    CloseAll(descriptors);
    if (!sent) return;
  }
  CloseAll(descriptors);
  if (m_qtEnded) return;
  MarkLost();
  std::unique_lock lock(m_mutex);
  if (!m_stopped.wait_for(lock, kCloseTime, [this] { return m_stopping; })) ::shutdown(m_mine, SHUT_RDWR);
}

}  // namespace desktop
