/*
 * Runs the messenger link as a polled, non-blocking socket with one fixed buffer each way. Senders
 * format a line and queue it; Poll later sends what the socket takes, receives what has come and
 * passes whole messages to GMMessengerHandleMessage. When the socket fails, Poll closes it and
 * calls ConnectGMSSock, which clears the state word and decides whether a new try is due. The
 * messenger id, state word and retry time live outside the socket object, so they exist before it
 * is made.
 */
#include "net/gms_socket.h"

#include <cstring>

#include "core/address_setting.h"
#include "core/ks_report.h"
#include "core/tick_source.h"
#include "core/unicode_text.h"
#include "net/game_sock.h"
#include "net/messenger_lines.h"
#include "net/network.h"

// Stays null until ConnectGMSSock is called without a socket and passes all its checks; until then
// the send functions return without queuing.
CGMSSock* g_GMSSock = nullptr;

namespace {

struct LinkState {
  int32_t messengerId = -1;
  int32_t linkState = 0;
  // Tells "no try yet" from a try made at tick 0, so the first connect does not wait out the retry
  // time.
  bool tried = false;
  uint32_t lastTry = 0;
};
LinkState& L() {
  static LinkState s;
  return s;
}

}  // namespace

int32_t& MessengerId() { return L().messengerId; }
int32_t& MessengerLinkState() { return L().linkState; }

CGMSSock::CGMSSock() { KSReport::trace("CGMSSock::CGMSSock(): begin.\n"); }
CGMSSock::~CGMSSock() { Close(); }

void CGMSSock::Reset() {
  receiveCount_ = 0;
  sendCount_ = 0;
}

void CGMSSock::Close() { CSocket::Close(); }

bool CGMSSock::StartConnect(uint32_t address, uint16_t port) {
  // The old handle must be closed before it is overwritten, or it would leak.
  if (IsOpen()) CSocket::Close();
  handle_ = platform::TcpOpenNonBlocking();
  if (handle_ == platform::kNoSocket) return false;
  int error = 0;
  // Any status but Failed is accepted, as a non-blocking connect may still be under way. The
  // address holds its first octet in the top byte: 0x7F000001 is logged as 127.0.0.1.
  if (platform::SocketConnect(handle_, address, port, &error) == platform::ConnectStatus::Failed) {
    KSReport::warning("CGMSSock: the messenger service at %u.%u.%u.%u:%u cannot be reached (%s).\n", address >> 24,
                      (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF, port,
                      platform::SocketErrorText(error).c_str());
    CSocket::Close();
    return false;
  }
  KSReport::message("CGMSSock: connecting to the messenger service at %u.%u.%u.%u:%u.\n", address >> 24,
                    (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF, port);
  return true;
}

std::size_t CGMSSock::QueueText(std::u16string_view text) {
  std::size_t bytes = 2 * (text.size() + 1);
  // All or nothing, since half a line would run into the next one. Five characters need 2 * (5 +
  // 1) = 12 bytes. Subtracting on this side cannot wrap, because sendCount_ stays within
  // kBufferSize.
  if (bytes > kBufferSize - sendCount_) return 0;
  uint8_t* out = send_ + sendCount_;
  for (char16_t c : text) {
    *out++ = static_cast<uint8_t>(c);
    *out++ = static_cast<uint8_t>(c >> 8);
  }
  *out++ = 0;
  *out++ = 0;
  sendCount_ += bytes;
  return bytes;
}

void CGMSSock::SplitMessages() {
  std::size_t consumed = SplitMessengerStream(receive_, receiveCount_, [](std::u16string_view message) {
    GMMessengerHandleMessage(message);
  });
  if (consumed) {
    // Moves the unfinished message to the front, where the next receive appends to it. The ranges
    // may overlap, hence memmove.
    std::memmove(receive_, receive_ + consumed, receiveCount_ - consumed);
    receiveCount_ -= consumed;
  }
  // A full buffer without a message end leaves no room for the rest, so the link would stall if
  // the bytes were kept.
  if (receiveCount_ == kBufferSize) {
    KSReport::warning("CGMSSock: %zu bytes arrived without a message end; they are dropped.\n", kBufferSize);
    receiveCount_ = 0;
  }
}

void CGMSSock::Poll() {
  if (!IsOpen()) {
    if (!NetworkQuietFlag()) ConnectGMSSock(this, "dunno, select with invalid socket");
    return;
  }
  // Asks about writing only while bytes are queued; an idle connected socket is nearly always
  // writable.
  platform::PollResult p = platform::PollSocket(handle_, sendCount_ > 0);
  if (!p.ok) return;
  if (p.exception) {
    Close();
    ConnectGMSSock(this, "exception state on socket");
    return;
  }
  if (p.readable) {
    platform::IoResult r = platform::SocketReceive(handle_, receive_ + receiveCount_, kBufferSize - receiveCount_);
    if (r.status == platform::IoStatus::Ok) {
      receiveCount_ += r.bytes;
    } else if (r.status != platform::IoStatus::WouldBlock) {
      Close();
      ConnectGMSSock(this, "Exiting due to closed connection.");
      return;
    }
  }
  if (p.writable && sendCount_ > 0) {
    platform::IoResult r = platform::SocketSend(handle_, send_, sendCount_);
    if (r.status != platform::IoStatus::Ok) {
      Close();
      ConnectGMSSock(this, "socket error in send");
      return;
    }
    // A send may take only part: with 10 bytes queued and 4 sent, the last 6 move to the front for
    // the next pass.
    std::memmove(send_, send_ + r.bytes, sendCount_ - r.bytes);
    sendCount_ -= r.bytes;
  }
  // Runs after the send step, so a line queued while a message is handled waits for the next Poll.
  if (receiveCount_ > 0) SplitMessages();
}

void ConnectGMSSock(CGMSSock* socket, const char* reason) {
  LinkState& l = L();
  // Cleared before the checks, so the state word reads 0 even when no connect is tried.
  l.linkState = 0;
  CGameSock* main = NetMainConnection();
  if (!main || !main->IsOpen() || l.messengerId < 0) return;
  uint32_t address = 0;
  uint16_t port = 0;
  if (!ReadAddressSetting("MessengerServer", address, port)) return;
  uint32_t now = TickSource();
  // Unsigned subtraction stays right when the tick counter wraps: now 5 and lastTry 0xFFFFFFFB
  // give 10. A gap of exactly 60000 still waits.
  if (l.tried && now - l.lastTry <= kMessengerRetryMs) return;
  if (!socket) socket = g_GMSSock = new CGMSSock;
  KSReport::message("ConnectGMSSock: %s\n", reason ? reason : "");
  socket->StartConnect(address, port);
  // Set whatever StartConnect answered, so a try that failed at once also uses up the waiting
  // time.
  l.tried = true;
  l.lastTry = now;
}

void GMMessengerSendAscii(int type, const char* text) {
  if (!g_GMSSock) return;
  std::u16string wide;
  // A null text gives an empty line, and the unsigned step keeps bytes above 0x7F from being
  // sign-extended.
  for (const char* p = text; p && *p; ++p) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  GMMessengerSendText(type, wide);
}

std::size_t GMMessengerSendText(int type, std::u16string_view text) {
  if (!g_GMSSock) return 0;
  // Asking for the message list: the store waits for it.
  if (type == 9) L().linkState = 1;
  std::u16string line;
  GMMessengerFormatLine(line, type, text);
  return g_GMSSock->QueueText(line);
}

void HandleMessengerId(PacketBytes packet) {
  uint32_t off = 0, serial = 0, id = 0;
  // The serial is read only to move the offset on to the id.
  if (!PacketGet32(packet, off, serial) || !PacketGet32(packet, off, id)) return;
  // Values above 0x7FFFFFFF, with 0xFFFFFFFF among them, become -1, which ConnectGMSSock takes as
  // no id.
  MessengerId() = id > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(id);
}

void gms_link::ResetForTests() {
  L() = LinkState{};
  delete g_GMSSock;
  g_GMSSock = nullptr;
}
