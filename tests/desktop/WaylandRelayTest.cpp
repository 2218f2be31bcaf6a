// The relay between Qt's Wayland client and the compositor: bytes and descriptors both ways, and
// a compositor that goes away told without closing Qt's end. Socket pairs stand for both sides.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/desktop/window/WaylandRelay.h"

namespace {

bool SendWithDescriptor(int to, const std::string& bytes, int descriptor) {
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  iovec io{const_cast<char*>(bytes.data()), bytes.size()};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* part = CMSG_FIRSTHDR(&message);
  part->cmsg_level = SOL_SOCKET;
  part->cmsg_type = SCM_RIGHTS;
  part->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(part), &descriptor, sizeof(int));
  return ::sendmsg(to, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// The bytes that came, and the descriptor with them (-1 for none).
std::pair<std::string, int> ReceiveWithDescriptor(int from) {
  char bytes[256];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
  iovec io{bytes, sizeof bytes};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t count = ::recvmsg(from, &message, MSG_CMSG_CLOEXEC);
  int descriptor = -1;
  if (cmsghdr* part = CMSG_FIRSTHDR(&message); part && part->cmsg_type == SCM_RIGHTS)
    std::memcpy(&descriptor, CMSG_DATA(part), sizeof(int));
  return {std::string(bytes, count > 0 ? static_cast<std::size_t>(count) : 0), descriptor};
}

// A descriptor that arrived is the one sent: what is written into it comes out of the pipe.
bool SamePipe(int arrived, int readEnd) {
  char sent = 'x', read = 0;
  return ::write(arrived, &sent, 1) == 1 && ::read(readEnd, &read, 1) == 1 && read == sent;
}

bool Readable(int descriptor, int milliseconds) {
  pollfd wait{descriptor, POLLIN, 0};
  return ::poll(&wait, 1, milliseconds) > 0;
}

// A compositor's end and Qt's end, with the relay between them.
struct Sides {
  int compositor = -1;
  int qt = -1;
  std::unique_ptr<desktop::WaylandRelay> relay;

  Sides() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    compositor = pair[0];
    // As a compositor that starts the program hands it its connection.
    ::setenv("WAYLAND_SOCKET", std::to_string(pair[1]).c_str(), 1);
    relay = desktop::WaylandRelay::Start();
    // As Qt's client takes it.
    if (const char* handed = std::getenv("WAYLAND_SOCKET")) qt = std::atoi(handed);
    ::unsetenv("WAYLAND_SOCKET");
  }
  ~Sides() {
    for (int end : {compositor, qt}) {
      if (end >= 0) ::close(end);
    }
    relay.reset();
  }
};

}  // namespace

class WaylandRelayTest : public QObject {
  Q_OBJECT

 private slots:
  void bytesAndDescriptorsCrossBothWays() {
    Sides sides;
    QVERIFY(sides.relay);
    QVERIFY(sides.qt >= 0);
    for (auto [from, to] : {std::pair{sides.qt, sides.compositor}, std::pair{sides.compositor, sides.qt}}) {
      int pipe[2];
      QVERIFY(::pipe(pipe) == 0);
      QVERIFY(SendWithDescriptor(from, "request", pipe[1]));
      ::close(pipe[1]);
      auto [bytes, descriptor] = ReceiveWithDescriptor(to);
      QCOMPARE(QString::fromStdString(bytes), QString("request"));
      QVERIFY(descriptor >= 0);
      QVERIFY(SamePipe(descriptor, pipe[0]));
      ::close(descriptor);
      ::close(pipe[0]);
    }
    QVERIFY(!sides.relay->Lost());
  }

  void aCompositorGoneIsToldAndQtsEndStaysOpen() {
    Sides sides;
    QVERIFY(sides.relay);
    bool told = false;
    sides.relay->Watch([&told] { told = true; });
    ::close(sides.compositor);
    sides.compositor = -1;
    QTRY_VERIFY(told);
    QVERIFY(sides.relay->Lost());
    // Qt can still write, and reads neither an end nor an error: it goes on until the window closed.
    QVERIFY(::send(sides.qt, "request", 7, MSG_NOSIGNAL) == 7);
    QVERIFY(!Readable(sides.qt, 100));
  }

  void qtThatDisconnectsLeavesNothingLost() {
    Sides sides;
    QVERIFY(sides.relay);
    bool told = false;
    sides.relay->Watch([&told] { told = true; });
    ::close(sides.qt);
    sides.qt = -1;
    // The compositor sees the client's end.
    QVERIFY(Readable(sides.compositor, 5000));
    char byte;
    QCOMPARE(::read(sides.compositor, &byte, 1), ssize_t{0});
    QTest::qWait(50);
    QVERIFY(!told);
    QVERIFY(!sides.relay->Lost());
  }
};

QTEST_MAIN(WaylandRelayTest)
#include "WaylandRelayTest.moc"
