/*
 * Sends one form-encoded HTTP POST over a fresh TCP connection and returns the status code of the
 * reply, or 0 when no valid status came back. A poster installed for tests takes the place of the
 * network path. Only the start of the reply is read, since its body is not handed to the caller.
 */
#include "platform/http_post.h"

#include <cstdlib>
#include <mutex>
#include <time.h>

#include "platform/socket.h"

namespace platform {
namespace {

struct Poster {
  std::mutex mutex;
  HttpPoster fake;
};
Poster& P() {
  static Poster* p = new Poster;  // report threads may still post while the program exits
  return *p;
}

uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

bool PrintableWithoutBlanks(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  return !s.empty();
}

int PostReal(uint32_t address, uint16_t port, const std::string& path, const std::string& body, uint32_t timeoutMs) {
  // The check also refuses an empty path, so path[0] exists. A blank or line break would end the
  // target early and change the request line.
  if (!PrintableWithoutBlanks(path) || path[0] != '/') return 0;
  // Set before connecting, so connect time counts: with timeoutMs 5000 and a connect of 1200 ms,
  // the send gets 3800 ms.
  uint64_t deadline = NowMs() + timeoutMs;
  auto left = [&]() -> uint32_t {
    uint64_t now = NowMs();
    return now >= deadline ? 0u : static_cast<uint32_t>(deadline - now);
  };
  SocketHandle s = TcpConnect(address, port, timeoutMs, nullptr);
  if (s == kNoSocket) return 0;
  std::string request = "POST " + path + " HTTP/1.0\r\nHost: " + std::to_string(address >> 24) + "." +
                        std::to_string((address >> 16) & 0xFF) + "." + std::to_string((address >> 8) & 0xFF) + "." +
                        std::to_string(address & 0xFF) + ":" + std::to_string(port) +
                        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  int status = 0;
  if (SocketSendAll(s, reinterpret_cast<const uint8_t*>(request.data()), request.size(), left())) {
    std::string reply;
    // The status line is enough. The size is tested before each read of up to 512 bytes, so reply
    // holds at most 1023 + 512 = 1535 bytes.
    while (reply.find('\n') == std::string::npos && reply.size() < 1024) {
      uint32_t wait = left();
      if (wait == 0 || !WaitReadable(s, wait)) break;
      uint8_t buffer[512];
      IoResult r = SocketReceive(s, buffer, sizeof buffer);
      if (r.status == IoStatus::WouldBlock) continue;
      if (r.status != IoStatus::Ok || r.bytes == 0) break;
      reply.append(reinterpret_cast<const char*>(buffer), r.bytes);
    }
    status = HttpStatusOf(reply);
  }
  CloseSocket(s);
  return status;
}

}  // namespace

// In "HTTP/1.1 404 Not Found" the blank is at 8 and the digits at 9 to 11 give 404; "HTTP/1.1 20"
// is too short (8 + 4 > 11) and gives 0.
int HttpStatusOf(std::string_view reply) {
  if (reply.substr(0, 5) != "HTTP/") return 0;
  std::size_t blank = reply.find(' ');
  if (blank == std::string_view::npos || blank + 4 > reply.size()) return 0;
  std::size_t line = reply.find('\n');
  if (line != std::string_view::npos && line < blank) return 0;
  int code = 0;
  for (std::size_t i = blank + 1; i < blank + 4; ++i) {
    if (reply[i] < '0' || reply[i] > '9') return 0;
    code = code * 10 + (reply[i] - '0');
  }
  return code;
}

int HttpPost(uint32_t address, uint16_t port, const std::string& path, const std::string& body, uint32_t timeoutMs) {
  HttpPoster fake;
  {
    // Copied under the lock but called outside it, so a fake may itself call SetHttpPosterForTests
    // without a deadlock.
    std::lock_guard<std::mutex> g(P().mutex);
    fake = P().fake;
  }
  if (fake) return fake(address, port, path, body, timeoutMs);
  return PostReal(address, port, path, body, timeoutMs);
}

void SetHttpPosterForTests(HttpPoster poster) {
  std::lock_guard<std::mutex> g(P().mutex);
  P().fake = std::move(poster);
}

}  // namespace platform
