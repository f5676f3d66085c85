#pragma once
// The shard's gaming-room usage service: an HTTP server on loopback that records the body of every
// POST it gets (the client's start, heartbeat and end reports) and answers 200 (ok), 500 (fail),
// or nothing at all while keeping the connection open (hang).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace testshard {

class UsageService {
 public:
  enum class Mode { Ok, Fail, Hang };

  UsageService() = default;
  ~UsageService();
  UsageService(const UsageService&) = delete;
  UsageService& operator=(const UsageService&) = delete;

  // Listens on 127.0.0.1 (port 0: an ephemeral one).
  bool Listen(uint16_t port);
  uint16_t Port() const { return port_; }
  void SetMode(Mode mode) { mode_ = mode; }
  // One step without waiting: accept, read, answer.
  void Step();

  // Every report body received, in order.
  const std::vector<std::string>& Reports() const { return reports_; }
  // How many reports carried a command ("IGRSTARTGAME", ...).
  std::size_t Count(const std::string& command) const;

 private:
  struct Client {
    platform::SocketHandle socket;
    std::vector<uint8_t> request;
    bool answered = false;
  };
  void Serve(Client& c);

  platform::SocketHandle listener_ = platform::kNoSocket;
  uint16_t port_ = 0;
  Mode mode_ = Mode::Ok;
  std::vector<Client> clients_;
  std::vector<std::string> reports_;
};

// The value of a form field in a report body ("" when absent; no decoding).
std::string ReportField(const std::string& body, const std::string& name);

}  // namespace testshard
