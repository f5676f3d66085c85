/*
 * Serves messenger clients over loopback sockets, with all work driven by repeated calls of Step.
 * A new client gets the greeting; after that its bytes gather in a buffer, are cut into messages
 * at each zero unit and handed to answer_, whose replies go out through SendTo. The delivery mode
 * decides how replies are spread over writes, to exercise the client's reassembly. Step does
 * nothing while there is no listener.
 */
#include "tools/testshard/lib/messenger_service.h"

#include <cstdio>

namespace testshard {
namespace {

std::u16string Wide(const char* text) {
  std::u16string out;
  // The step through unsigned char keeps a high byte from being sign-extended: 0xE9 stays 0x00E9
  // and does not become 0xFFE9 where char is signed.
  for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

// The service's own encoding: each unit low byte first, then the 0x0000 terminator when asked.
std::vector<uint8_t> Encode(const std::u16string& message, bool terminated) {
  std::vector<uint8_t> out;
  for (char16_t c : message) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  if (terminated) out.insert(out.end(), {0, 0});
  return out;
}

std::string Narrow(const std::u16string& text) {
  std::string out;
  // Line ends become dots too, so a message takes one line in the log.
  for (char16_t c : text) out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.');
  return out;
}

}  // namespace

std::u16string MessengerMessage(const char* command, const std::u16string& argument) {
  return Wide(command) + u"\r\n" + argument;
}

std::u16string MessengerNotice(const std::u16string& text) { return u"/k " + text; }

std::vector<std::u16string> DefaultMessengerGreeting() {
  return {MessengerNotice(u"Welcome to the test shard's messenger."),
          MessengerMessage("/s", u"1\r\nTo: \"Tester\" <1@messenger.kestra> ()\r\n"
                                 u"From: \"The Test Shard\" <shard@messenger.kestra> ()\r\n"
                                 u"Date: Mon, Jan 5 10:00:00 2026 GMT\r\nSubject: Welcome aboard\r\nRead: 0\r\n"
                                 u"2\r\nTo: \"Tester\" <1@messenger.kestra> ()\r\n"
                                 u"From: \"The Test Shard\" <shard@messenger.kestra> ()\r\n"
                                 u"Date: Mon, Dec 29 10:00:00 2025 GMT\r\nSubject: Last week's notes\r\nRead: 1\r\n")};
}

MessengerService::~MessengerService() {
  for (Client& c : clients_) platform::CloseSocket(c.socket);
  if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
}

bool MessengerService::Listen(uint16_t port) {
  listener_ = platform::TcpListenLoopback(port, &port_);
  return listener_ != platform::kNoSocket;
}

void MessengerService::Write(Client& c, const std::vector<uint8_t>& bytes) {
  if (c.socket == platform::kNoSocket || bytes.empty()) return;
  if (!platform::SocketSendAll(c.socket, bytes.data(), bytes.size(), 2000)) {
    // The client is marked, not erased, because callers are looping over clients_ or hold a
    // reference into it. Later writes to it do nothing, and Step removes it at its end.
    platform::CloseSocket(c.socket);
    c.socket = platform::kNoSocket;
  }
}

void MessengerService::SendTo(Client& c, const std::vector<std::u16string>& messages) {
  std::vector<uint8_t> joined;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    bool last = i + 1 == messages.size();
    std::vector<uint8_t> bytes = Encode(messages[i], !(last && delivery_ == Delivery::Unterminated));
    switch (delivery_) {
      case Delivery::Whole:
      case Delivery::Unterminated: Write(c, bytes); break;
      case Delivery::Joined: joined.insert(joined.end(), bytes.begin(), bytes.end()); break;
      case Delivery::Split: {
        // Setting the lowest bit makes the cut odd: 4 bytes split into 3 and 1, 8 into 5 and 3.
        // The size is even and at least 2 here, so neither half is empty.
        std::size_t half = bytes.size() / 2 | 1;  // inside a code unit
        c.later.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(half));
        c.later.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(half), bytes.end());
        break;
      }
    }
  }
  // Empty in the other modes, where Write returns at once.
  Write(c, joined);
}

void MessengerService::Send(const std::vector<std::u16string>& messages) {
  for (Client& c : clients_) SendTo(c, messages);
}

void MessengerService::Step() {
  if (listener_ == platform::kNoSocket) return;
  for (;;) {
    platform::SocketHandle s = platform::TcpAccept(listener_);
    if (s == platform::kNoSocket) break;
    ++accepted_;
    clients_.push_back({s, {}, {}});
    std::printf("testshard: messenger client connected\n");
    std::fflush(stdout);
    SendTo(clients_.back(), greeting_);
  }
  for (Client& c : clients_) {
    // Split messages go one half a step, so the client sees every half in a read of its own.
    if (!c.later.empty()) {
      Write(c, c.later.front());
      c.later.erase(c.later.begin());
    }
    platform::ReceiveAvailable(c.socket, c.in);
    std::size_t start = 0;
    // Moving by two bytes keeps to whole units, so the zeros in 41 00 00 41 are not taken for a
    // terminator. An odd last byte waits for its other half.
    for (std::size_t u = 0; u + 1 < c.in.size(); u += 2) {
      if (c.in[u] != 0 || c.in[u + 1] != 0) continue;
      std::u16string message;
      for (std::size_t i = start; i < u; i += 2) message.push_back(static_cast<char16_t>(c.in[i] | c.in[i + 1] << 8));
      start = u + 2;
      if (message.empty()) continue;
      std::printf("testshard: messenger line: %s\n", Narrow(message).c_str());
      std::fflush(stdout);
      // Has to run before the message is moved into received_. In Split mode the reply is queued,
      // and its first half leaves in a later step.
      if (answer_) SendTo(c, answer_(message));
      received_.push_back(std::move(message));
    }
    // Keeps the unfinished tail for the next step. The removed length is even, so the units stay
    // aligned.
    c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(start));
  }
  std::erase_if(clients_, [](const Client& c) { return c.socket == platform::kNoSocket; });
}

}  // namespace testshard
