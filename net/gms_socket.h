#pragma once
// CGMSSock: the GM messenger link, a TCP connection of its own to the messenger service that the
// GM chat, the help pages and the greeting-card messenger talk through. The link opens only while
// the game connection is up, the settings store names the service ("MessengerServer",
// "address,port") and the game server has given the messenger id (its 0xBB); it tries at most once
// a minute, and its connect never waits. Every socket error closes the link and goes back to the
// connect check; nothing is shown to the player. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/csocket.h"
#include "net/packet_codec.h"

class CGMSSock : public CMeteredSocket {
 public:
  static constexpr std::size_t kBufferSize = 65536;

  CGMSSock();
  void Reset() override;
  ~CGMSSock() override;
  void Close() override;

  // One service step, at the end of every network pass.
  void Poll();
  // Queues a text and its 0x0000 terminator when both fit the send buffer; the bytes queued (0
  // when it does not fit).
  std::size_t QueueText(std::u16string_view text);
  // Starts the non-blocking connect; false when it failed at once.
  bool StartConnect(uint32_t address, uint16_t port);

  std::size_t ReceiveCount() const { return receiveCount_; }
  std::size_t SendCount() const { return sendCount_; }
  const uint8_t* SendBytes() const { return send_; }

 private:
  void SplitMessages();

  uint8_t receive_[kBufferSize];
  std::size_t receiveCount_ = 0;
  uint8_t send_[kBufferSize];
  std::size_t sendCount_ = 0;
};
extern CGMSSock* g_GMSSock;

constexpr uint32_t kMessengerRetryMs = 60000;

// The messenger id the game server gave (its 0xBB), -1 when none; the link only opens while it is
// not negative.
int32_t& MessengerId();
// The one state word of the link and the message store (net/message_store.h): 0 after every
// connect check (not available), 1 after a ping or when the list is asked for (waiting), 3 while a
// new list is taken in (processing), 2 after it was read.
int32_t& MessengerLinkState();

// (Re)opens the link on demand; the reason is only for the log.
void ConnectGMSSock(CGMSSock* socket, const char* reason);

// Outgoing lines of a type (see GMMessengerFormatLine); type 9 (list the messages) sets the state
// word to 1.
void GMMessengerSendAscii(int type, const char* text);
std::size_t GMMessengerSendText(int type, std::u16string_view text);
// Sends a help mail, or (with any window flag set) opens the "Send Message" window with its fields.
void GMMessengerSendHelpMail(bool windowFlag1, const char16_t* toAddress, const char16_t* toName, bool useAccount,
                             bool windowFlag2, const char16_t* subject, bool windowFlag3, const char16_t* body,
                             const char16_t* further, const char16_t* fromId);
// The mail text of a help mail (what GMMessengerSendHelpMail queues as a type-7 line).
std::u16string GMMessengerHelpMailText(const char16_t* toAddress, const char16_t* toName, bool useAccount,
                                       const char16_t* subject, const char16_t* body, const char16_t* fromId);
// Acts on one incoming message.
void GMMessengerHandleMessage(std::u16string_view message);

// The server's 0xBB: u32 the player serial, u32 the messenger id (0xFFFFFFFF: none).
void HandleMessengerId(PacketBytes packet);

namespace gms_link {
void ResetForTests();
}  // namespace gms_link
