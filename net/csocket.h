#pragma once
// The socket handle base of every connection class, and its metered layer.
#include "platform/socket.h"

class CSocket {
 public:
  CSocket();
  virtual void Reset();
  virtual ~CSocket();
  // Closes the handle when open, then always the object's Reset.
  virtual void Close();
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  bool IsOpen() const { return handle_ != platform::kNoSocket; }
  bool SetNonBlocking();
  bool SetBlocking();
  platform::SocketHandle Handle() const { return handle_; }

 protected:
  platform::SocketHandle handle_ = platform::kNoSocket;
};

// The common base of the server connections and the messenger link.
class CMeteredSocket : public CSocket {};
