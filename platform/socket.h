#pragma once
// Non-blocking TCP over IPv4 for the game connections and the local test shard. Addresses are IPv4
// in host order. Every call returns at once except TcpConnect, which waits at most its timeout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;

enum class IoStatus {
  Ok,          // bytes moved (possibly fewer than asked)
  WouldBlock,  // nothing moved now; try again later
  Closed,      // the peer closed its side in order (a read of 0 bytes)
  Error,       // the connection failed; `error` holds the system error code
};

struct IoResult {
  IoStatus status = IoStatus::Ok;
  std::size_t bytes = 0;
  int error = 0;
};

struct PollResult {
  bool ok = false;  // false when the poll itself failed
  bool readable = false;
  bool writable = false;
  bool exception = false;  // error or hang-up state on the socket
};

// Connects a TCP stream socket, waiting at most timeoutMs. The socket is left non-blocking.
// kNoSocket on failure, with the system error code in *error when given.
SocketHandle TcpConnect(uint32_t address, uint16_t port, uint32_t timeoutMs, int* error);
// Zero-timeout readiness check; write readiness is asked for only when wantWrite is set.
PollResult PollSocket(SocketHandle s, bool wantWrite);
// Waits at most timeoutMs for the socket to become readable (for servers and tests).
bool WaitReadable(SocketHandle s, uint32_t timeoutMs);
IoResult SocketReceive(SocketHandle s, uint8_t* buffer, std::size_t capacity);
// Never raises SIGPIPE on a closed peer.
IoResult SocketSend(SocketHandle s, const uint8_t* bytes, std::size_t count);
// Sends everything, waiting up to timeoutMs in total for room; false when not all could be sent.
bool SocketSendAll(SocketHandle s, const uint8_t* bytes, std::size_t count, uint32_t timeoutMs);
bool SetSocketBlocking(SocketHandle s, bool blocking);
void CloseSocket(SocketHandle s);

// Listening socket on 127.0.0.1 only (port 0 picks an ephemeral port; the bound port goes to
// *boundPort). Non-blocking. kNoSocket on failure.
SocketHandle TcpListenLoopback(uint16_t port, uint16_t* boundPort);
// The same on another loopback address (127.x.y.z, host order); any other address is refused.
SocketHandle TcpListenLoopbackAt(uint32_t address, uint16_t port, uint16_t* boundPort);
// Accepts one waiting connection (non-blocking result), or kNoSocket when none waits.
SocketHandle TcpAccept(SocketHandle listener);

// The first IPv4 address of a host name, in host order; false when it does not resolve.
bool LookUpHostIPv4(const std::string& host, uint32_t* address);
// This machine's host name, or "" when unknown.
std::string LocalHostName();

// The system's text for an error code.
std::string SocketErrorText(int error);

}  // namespace platform

namespace platform {
// A connected pair of local stream sockets (both non-blocking), for tests.
bool SocketPair(SocketHandle out[2]);
}  // namespace platform

namespace platform {
// Waits at most timeoutMs for room to send.
bool WaitWritable(SocketHandle s, uint32_t timeoutMs);
}  // namespace platform

namespace platform {
// Asks for small kernel buffers on a socket (tests that need partial sends).
void SetSocketBufferSizes(SocketHandle s, int bytes);
}  // namespace platform

namespace platform {
// A connect that never waits: a non-blocking TCP stream socket (SO_REUSEADDR on) is made first,
// then each SocketConnect call asks the system once and answers what it said.
enum class ConnectStatus {
  Connected,    // connected at once
  InProgress,   // the connect has started and is still under way
  Already,      // a connect is still under way (a repeated call)
  IsConnected,  // the earlier connect has completed
  Failed,       // refused, unreachable, ...; the system error code goes to *error
};
SocketHandle TcpOpenNonBlocking();
ConnectStatus SocketConnect(SocketHandle s, uint32_t address, uint16_t port, int* error);

// Appends everything waiting on a non-blocking socket to `out` (at most `limit` bytes in all).
// When the peer has closed or the connection failed, the socket is closed and set to kNoSocket,
// and the answer is false (what arrived before stays in `out`).
bool ReceiveAvailable(SocketHandle& s, std::vector<uint8_t>& out, std::size_t limit = 1u << 20);
}  // namespace platform
