#pragma once
// The shard's GM messenger service: a TCP server on loopback speaking the link's text messages,
// UTF-16 least significant byte first, each ended by a 0x0000 unit. A message is a command, CR LF
// and its argument ("/s", CR LF, the message list); a notice is "/k", a blank and its text. Every
// client that connects gets the greeting messages; how they go on the wire is chosen for tests:
// each in a write of its own, each split across two writes (the split falls inside a code unit),
// all joined in one write, or the last one left without its terminator.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace testshard {

class MessengerService {
 public:
  enum class Delivery { Whole, Split, Joined, Unterminated };

  MessengerService() = default;
  ~MessengerService();
  MessengerService(const MessengerService&) = delete;
  MessengerService& operator=(const MessengerService&) = delete;

  bool Listen(uint16_t port);
  uint16_t Port() const { return port_; }
  void SetDelivery(Delivery delivery) { delivery_ = delivery; }
  void SetGreeting(std::vector<std::u16string> messages) { greeting_ = std::move(messages); }
  // What answers each line a client sends (the messages go back to that client); none: no answer.
  using Answer = std::function<std::vector<std::u16string>(const std::u16string& line)>;
  void SetAnswer(Answer answer) { answer_ = std::move(answer); }
  // Sends messages to every connected client now, as the delivery mode says.
  void Send(const std::vector<std::u16string>& messages);
  // One step without waiting: accept (and greet), read, finish split writes.
  void Step();

  std::size_t ClientCount() const { return clients_.size(); }
  std::size_t Accepted() const { return accepted_; }
  // Every message the clients sent, in order.
  const std::vector<std::u16string>& Received() const { return received_; }

 private:
  struct Client {
    platform::SocketHandle socket;
    std::vector<uint8_t> in;
    std::vector<std::vector<uint8_t>> later;  // halves of split messages, one a step
  };
  void SendTo(Client& c, const std::vector<std::u16string>& messages);
  void Write(Client& c, const std::vector<uint8_t>& bytes);

  platform::SocketHandle listener_ = platform::kNoSocket;
  uint16_t port_ = 0;
  Delivery delivery_ = Delivery::Whole;
  std::vector<std::u16string> greeting_;
  Answer answer_;
  std::vector<Client> clients_;
  std::vector<std::u16string> received_;
  std::size_t accepted_ = 0;
};

// "/s" CR LF argument, the form of the service's messages.
std::u16string MessengerMessage(const char* command, const std::u16string& argument);
// "/k", a blank and the text.
std::u16string MessengerNotice(const std::u16string& text);
// The shard's greeting: a "/k" notice and a message list of two header blocks, one unread.
std::vector<std::u16string> DefaultMessengerGreeting();

}  // namespace testshard
