/*
 * Runs a small HTTP server that is driven by repeated calls to Step and keeps the reports it gets
 * in memory. Step accepts waiting connections, and Serve gathers each one's bytes until the
 * request is whole, stores the body and answers by the mode set at that moment. A client's socket
 * becoming kNoSocket marks it for removal at the end of the step.
 */
#include "tools/testshard/lib/usage_service.h"

#include <cstdio>
#include <cstdlib>

namespace testshard {
namespace {

// The body of a whole request, or false while it is still arriving.
bool WholeRequest(const std::string& request, std::string& body) {
  // The length counts only if its header stands before the blank line, so body text cannot supply
  // it; without one the body is empty. With the blank line at 80 and a length of 20, 104 bytes are
  // needed.
  std::size_t end = request.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  std::size_t length = 0;
  std::size_t at = request.find("Content-Length:");
  if (at != std::string::npos && at < end) length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
  if (request.size() < end + 4 + length) return false;
  body = request.substr(end + 4, length);
  return true;
}

}  // namespace

UsageService::~UsageService() {
  for (Client& c : clients_) platform::CloseSocket(c.socket);
  if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
}

bool UsageService::Listen(uint16_t port) {
  listener_ = platform::TcpListenLoopback(port, &port_);
  return listener_ != platform::kNoSocket;
}

std::size_t UsageService::Count(const std::string& command) const {
  std::size_t n = 0;
  for (const std::string& r : reports_) n += ReportField(r, "command") == command ? 1 : 0;
  return n;
}

void UsageService::Serve(Client& c) {
  // A client that gave up waiting, or is done, is closed here; what it sent still counts.
  platform::ReceiveAvailable(c.socket, c.request, 65536);
  std::string body;
  // A hung client stays in the list after its report, and this flag keeps the same request from
  // being recorded again at each step.
  if (c.answered || !WholeRequest(std::string(c.request.begin(), c.request.end()), body)) return;
  reports_.push_back(body);
  std::printf("testshard: usage report: %s\n", body.c_str());
  std::fflush(stdout);
  c.answered = true;
  if (c.socket == platform::kNoSocket || mode_ == Mode::Hang) return;
  const std::string answer = mode_ == Mode::Ok ? "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"
                                               : "HTTP/1.0 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
  platform::SocketSendAll(c.socket, reinterpret_cast<const uint8_t*>(answer.data()), answer.size(), 1000);
  platform::CloseSocket(c.socket);
  c.socket = platform::kNoSocket;
}

void UsageService::Step() {
  if (listener_ == platform::kNoSocket) return;
  for (;;) {
    platform::SocketHandle s = platform::TcpAccept(listener_);
    if (s == platform::kNoSocket) break;
    clients_.push_back({s, {}, false});
  }
  for (Client& c : clients_)
    if (c.socket != platform::kNoSocket) Serve(c);
  // Removal waits until the loop is over, because Serve works on references into the list.
  std::erase_if(clients_, [](const Client& c) { return c.socket == platform::kNoSocket; });
}

std::string ReportField(const std::string& body, const std::string& name) {
  std::string key = name + "=";
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t end = body.find('&', at);
    if (end == std::string::npos) end = body.size();
    // Compares only at the start of a field and includes the '=', so "command" matches neither
    // "subcommand=" nor "commands=".
    if (body.compare(at, key.size(), key) == 0) return body.substr(at + key.size(), end - at - key.size());
    at = end + 1;
  }
  return {};
}

}  // namespace testshard
