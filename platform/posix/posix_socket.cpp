/*
 * Wraps IPv4 TCP sockets, host lookup and poll waits behind calls that report their results as
 * values. Addresses and ports are passed in host byte order, and MakeAddress turns them into
 * network order. The connect, listen and accept calls hand back non-blocking sockets, so a
 * transfer that cannot go on reports WouldBlock, and the caller can wait with WaitReadable or
 * WaitWritable before trying again. The caller owns each handle and ends it with CloseSocket.
 */
#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "platform/socket.h"

namespace platform {
namespace {

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(address);
  return a;
}

// Monotonic milliseconds, independent of the fake clocks used by tests.
uint32_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

}  // namespace

bool SetSocketBlocking(SocketHandle s, bool blocking) {
  int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(s, F_SETFL, flags) == 0;
}

SocketHandle TcpConnect(uint32_t address, uint16_t port, uint32_t timeoutMs, int* error) {
  if (error) *error = 0;
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    if (error) *error = errno;
    return kNoSocket;
  }
  // Otherwise connect could block far beyond timeoutMs. The socket stays non-blocking for the
  // caller.
  SetSocketBlocking(s, false);
  sockaddr_in a = MakeAddress(address, port);
  int rc = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (rc != 0 && errno != EINPROGRESS) {
    if (error) *error = errno;
    close(s);
    return kNoSocket;
  }
  if (rc != 0) {
    pollfd p{s, POLLOUT, 0};
    int ready;
    do {
      ready = poll(&p, 1, static_cast<int>(timeoutMs));
    } while (ready < 0 && errno == EINTR);
    // A socket also turns writable when the connect fails, so SO_ERROR must be read to tell
    // success from, say, ECONNREFUSED.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (ready <= 0) {
      soError = ready == 0 ? ETIMEDOUT : errno;
    } else if (getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) {
      soError = errno;
    }
    if (soError != 0) {
      if (error) *error = soError;
      close(s);
      return kNoSocket;
    }
  }
  int one = 1;
  // Small writes go out at once instead of being held back by Nagle's algorithm.
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return s;
}

PollResult PollSocket(SocketHandle s, bool wantWrite) {
  PollResult r;
  pollfd p{s, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
  int rc = poll(&p, 1, 0);
  if (rc < 0) return r;
  r.ok = true;
  r.readable = (p.revents & POLLIN) != 0;
  r.writable = (p.revents & POLLOUT) != 0;
  // A hang-up with data still waiting is read first; the read of 0 bytes then tells the close.
  r.exception = (p.revents & (POLLERR | POLLNVAL)) != 0 || ((p.revents & POLLHUP) && !r.readable);
  return r;
}

// True also for a hang-up or an error, which poll reports unasked; the next receive then tells
// which it was.
bool WaitReadable(SocketHandle s, uint32_t timeoutMs) {
  pollfd p{s, POLLIN, 0};
  int rc;
  do {
    rc = poll(&p, 1, static_cast<int>(timeoutMs));
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

IoResult SocketReceive(SocketHandle s, uint8_t* buffer, std::size_t capacity) {
  IoResult r;
  // recv with a length of 0 can return 0, which would be taken for a close below.
  if (capacity == 0) return r;
  ssize_t n;
  do {
    n = recv(s, buffer, capacity, 0);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    r.bytes = static_cast<std::size_t>(n);
  } else if (n == 0) {
    r.status = IoStatus::Closed;
  } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
    r.status = IoStatus::WouldBlock;
  } else {
    r.status = IoStatus::Error;
    r.error = errno;
  }
  return r;
}

IoResult SocketSend(SocketHandle s, const uint8_t* bytes, std::size_t count) {
  IoResult r;
  if (count == 0) return r;
  ssize_t n;
  do {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE,
    // which by default ends the process.
    n = send(s, bytes, count, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n >= 0) {
    r.bytes = static_cast<std::size_t>(n);
  } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
    r.status = IoStatus::WouldBlock;
  } else {
    r.status = IoStatus::Error;
    r.error = errno;
  }
  return r;
}

// Repeats partial sends until all bytes are out or the time is up. On false, part of the data may
// already have been sent, so starting the message again on this connection would garble the
// stream.
bool SocketSendAll(SocketHandle s, const uint8_t* bytes, std::size_t count, uint32_t timeoutMs) {
  uint32_t start = NowMs();
  std::size_t done = 0;
  while (done < count) {
    IoResult r = SocketSend(s, bytes + done, count - done);
    if (r.status == IoStatus::Error) return false;
    done += r.bytes;
    if (done == count) break;
    uint32_t spent = NowMs() - start;
    // Tested after a send, so even a timeout of 0 gets one attempt. With timeoutMs 1000 and 300
    // spent, the poll waits up to 700 ms.
    if (spent >= timeoutMs) return false;
    pollfd p{s, POLLOUT, 0};
    poll(&p, 1, static_cast<int>(timeoutMs - spent));
  }
  return true;
}

void CloseSocket(SocketHandle s) {
  if (s >= 0) close(s);
}

SocketHandle TcpListenLoopback(uint16_t port, uint16_t* boundPort) {
  return TcpListenLoopbackAt(INADDR_LOOPBACK, port, boundPort);
}

// Port 0 lets the system choose a free port, which boundPort then reports.
SocketHandle TcpListenLoopbackAt(uint32_t address, uint16_t port, uint16_t* boundPort) {
  if ((address >> 24) != 127) return kNoSocket;  // loopback addresses only
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return kNoSocket;
  int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a = MakeAddress(address, port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 16) != 0) {
    close(s);
    return kNoSocket;
  }
  SetSocketBlocking(s, false);
  if (boundPort) {
    sockaddr_in b{};
    socklen_t len = sizeof b;
    getsockname(s, reinterpret_cast<sockaddr*>(&b), &len);
    *boundPort = ntohs(b.sin_port);
  }
  return s;
}

SocketHandle TcpAccept(SocketHandle listener) {
  // The result is kNoSocket both when no connection is pending and on failure. On Linux an
  // accepted socket does not inherit the listener's non-blocking mode, hence the flags.
  int s = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (s < 0) return kNoSocket;
  int one = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return s;
}

// Takes the first IPv4 result; with a null address it just tells whether the name resolves.
bool LookUpHostIPv4(const std::string& host, uint32_t* address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  bool ok = false;
  for (addrinfo* i = found; i; i = i->ai_next) {
    if (i->ai_family == AF_INET && i->ai_addrlen >= sizeof(sockaddr_in)) {
      sockaddr_in a{};
      std::memcpy(&a, i->ai_addr, sizeof a);
      if (address) *address = ntohl(a.sin_addr.s_addr);
      ok = true;
      break;
    }
  }
  freeaddrinfo(found);
  return ok;
}

std::string LocalHostName() {
  char name[256] = {};
  // The last byte is kept back as a terminator, since a cut-off name may come without one.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string SocketErrorText(int error) { return std::strerror(error); }

}  // namespace platform

namespace platform {

bool SocketPair(SocketHandle out[2]) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) return false;
  out[0] = fds[0];
  out[1] = fds[1];
  return true;
}

}  // namespace platform

namespace platform {

// A pending connect makes the socket writable when it succeeds and when it fails, so true alone
// does not prove a connection.
bool WaitWritable(SocketHandle s, uint32_t timeoutMs) {
  pollfd p{s, POLLOUT, 0};
  int rc;
  do {
    rc = poll(&p, 1, static_cast<int>(timeoutMs));
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

}  // namespace platform

namespace platform {

void SetSocketBufferSizes(SocketHandle s, int bytes) {
  setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
  setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

}  // namespace platform

namespace platform {

// Drains the socket into out until nothing waits, the limit is reached or the connection ends. The
// limit counts what out already holds: with limit 10000 and 9000 bytes present, at most 1000 are
// read. On a close or error the handle is closed and set to kNoSocket, yet bytes read before that
// stay in out even though the result is false.
bool ReceiveAvailable(SocketHandle& s, std::vector<uint8_t>& out, std::size_t limit) {
  uint8_t buffer[4096];
  while (s != kNoSocket && out.size() < limit) {
    IoResult r = SocketReceive(s, buffer, std::min(sizeof buffer, limit - out.size()));
    if (r.status == IoStatus::WouldBlock) return true;
    if (r.status != IoStatus::Ok) {
      CloseSocket(s);
      s = kNoSocket;
      return false;
    }
    out.insert(out.end(), buffer, buffer + r.bytes);
  }
  return s != kNoSocket;
}

SocketHandle TcpOpenNonBlocking() {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return kNoSocket;
  int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  return s;
}

// Can be called again on the same socket to follow a pending connect: InProgress at first, Already
// while the handshake runs, then Connected or IsConnected, or Failed with the error code.
ConnectStatus SocketConnect(SocketHandle s, uint32_t address, uint16_t port, int* error) {
  if (error) *error = 0;
  sockaddr_in a = MakeAddress(address, port);
  int rc;
  do {
    rc = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    int one = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return ConnectStatus::Connected;
  }
  switch (errno) {
    case EINPROGRESS: return ConnectStatus::InProgress;
    case EALREADY: return ConnectStatus::Already;
    case EISCONN: return ConnectStatus::IsConnected;
    default:
      if (error) *error = errno;
      return ConnectStatus::Failed;
  }
}

}  // namespace platform
