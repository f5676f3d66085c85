/*
 * Runs one non-blocking connection that the caller polls. Outgoing bytes are queued in waiting_
 * and FlushWaiting hands over what the socket takes, so both Send and Receive push old bytes out
 * first. A failure ends in CloseSocket, after which Connect, Send and Receive return at once, as
 * nothing here opens the socket again.
 */
#include "core/simple_tcp_socket.h"

SimpleTcpSocket::SimpleTcpSocket(uint32_t address, uint16_t port)
    : socket_(platform::TcpOpenNonBlocking()), address_(address), port_(port) {}

SimpleTcpSocket::~SimpleTcpSocket() { CloseSocket(); }

// Can run twice, as when the destructor follows a failure: the handle is reset after the first
// close.
void SimpleTcpSocket::CloseSocket() {
  if (socket_ != platform::kNoSocket) platform::CloseSocket(socket_);
  socket_ = platform::kNoSocket;
  waiting_.clear();
}

bool SimpleTcpSocket::Connect() {
  if (!IsOpen()) return false;
  int error = 0;
  switch (platform::SocketConnect(socket_, address_, port_, &error)) {
    case platform::ConnectStatus::Connected:
    case platform::ConnectStatus::IsConnected: return true;
    case platform::ConnectStatus::InProgress:
    case platform::ConnectStatus::Already: return false;
    case platform::ConnectStatus::Failed: break;
  }
  CloseSocket();
  return false;
}

bool SimpleTcpSocket::FlushWaiting() {
  if (waiting_.empty()) return true;
  platform::IoResult r = platform::SocketSend(socket_, waiting_.data(), waiting_.size());
  if (r.status == platform::IoStatus::Error || r.status == platform::IoStatus::Closed) {
    CloseSocket();
    return false;
  }
  // Drops only the bytes taken: with 100 waiting and 60 sent, the last 40 stay in order.
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(r.bytes));
  return true;
}

bool SimpleTcpSocket::Send(const uint8_t* data, std::size_t count) {
  if (!IsOpen()) return false;
  if (count) waiting_.insert(waiting_.end(), data, data + count);
  return FlushWaiting();
}

std::size_t SimpleTcpSocket::Receive() {
  if (!IsOpen() || !FlushWaiting()) return 0;
  platform::IoResult r = platform::SocketReceive(socket_, buffer_, sizeof buffer_);
  if (r.status == platform::IoStatus::Ok) return r.bytes;
  if (r.status != platform::IoStatus::WouldBlock) CloseSocket();
  return 0;
}
