#pragma once
// SimpleTcpSocket: a minimal non-blocking TCP client for talking to a program on this machine (the
// translation server). It knows nothing of the game protocol: it connects without ever waiting,
// sends a buffer and receives up to 1024 bytes at a time; the caller polls it. Bytes a send could
// not hand over wait in the object and go first at the next send or receive, so the stream never
// loses the tail of a request. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/socket.h"

class SimpleTcpSocketBase {
 public:
  virtual ~SimpleTcpSocketBase() = default;
};

class SimpleTcpSocket : public SimpleTcpSocketBase {
 public:
  static constexpr std::size_t kReceiveSize = 1024;

  // Makes the socket (non-blocking, SO_REUSEADDR) for an address in host order.
  SimpleTcpSocket(uint32_t address, uint16_t port);
  ~SimpleTcpSocket() override;
  SimpleTcpSocket(const SimpleTcpSocket&) = delete;
  SimpleTcpSocket& operator=(const SimpleTcpSocket&) = delete;

  // Starts or checks the connect: true once connected; false while it is under way (the socket
  // stays open) or when it failed (the socket is closed; a new object tries again).
  bool Connect();
  // Sends the whole buffer (what the socket does not take now waits for the next call); false
  // when the connection failed.
  bool Send(const uint8_t* data, std::size_t count);
  // One receive of at most 1024 bytes into the receive buffer: the count, 0 when nothing is there
  // or on an error; a connection the peer closed (or that failed) is closed here.
  std::size_t Receive();
  const uint8_t* Received() const { return buffer_; }
  bool IsOpen() const { return socket_ != platform::kNoSocket; }

 private:
  bool FlushWaiting();
  void CloseSocket();

  platform::SocketHandle socket_ = platform::kNoSocket;
  uint32_t address_ = 0;
  uint16_t port_ = 0;
  uint8_t buffer_[kReceiveSize] = {};
  std::vector<uint8_t> waiting_;
};
