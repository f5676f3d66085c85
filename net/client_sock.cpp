/*
 * Connects to the server and moves bytes between the socket and two buffers, raw_ for input and
 * out_ for output. Connect sends the seed in the clear and then keys both ciphers from it. Poll
 * reads into raw_, removes the Twofish pad in game mode, sends what waits in out_ and ends with
 * ProcessInput. The counters must move together with the buffers: encipheredCount_ marks how much
 * of out_ is already enciphered, receivedCount_ the place in the pad.
 */
#include "net/client_sock.h"

#include <cstring>

#include "core/config.h"
#include "core/ks_report.h"
#include "net/huffman.h"
#include "net/network.h"
#include "net/socket_errors.h"

namespace {

constexpr uint32_t kSeedSendTimeoutMs = 10000;
constexpr uint32_t kFlushTimeoutMs = 10000;

}  // namespace

GroupedPackets::GroupedPackets() { KSReport::trace("GroupedPackets::GroupedPackets(): begin.\n"); }

void GroupedPackets::Add(std::size_t offset, std::size_t length) {
  if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + 16);
  entries_.push_back({offset, length});
}

// The swap gives the memory back, which clear() would not.
void GroupedPackets::Clear() { std::vector<Entry>().swap(entries_); }

CClientSock::CClientSock() {
  KSReport::trace("CClientSock::CClientSock(): begin.\n");
  BuildHuffmanTree();
}

CClientSock::~CClientSock() {
  if (handle_ != platform::kNoSocket) platform::CloseSocket(handle_);
  handle_ = platform::kNoSocket;
  grouped_.Clear();
}

// gameMode_, keyVariant and shardFlag are left alone: on a reconnect, Connect restores them just
// before calling this.
void CClientSock::ClearStreams() {
  encipheredCount_ = 0;
  decodedCount_ = 0;
  bitPosition_ = 0;
  rawCount_ = 0;
  outCount_ = 0;
  grouping = 0;
  heldCount_ = 0;
  base_ = 0;
  grouped_.Clear();
  twofish_.ClearPosition();
  receivedCount_ = 0;
  ++generation_;
}

void CClientSock::Reset() {
  shardFlag = 0;
  loggedIn = 0;
  keyVariant = 0;
  gameMode_ = 0;
  ciphersOn_ = 0;
  loginCipher_.Clear();
  ClearStreams();
  // The handle is forgotten, not closed, so an open socket must be closed first.
  handle_ = platform::kNoSocket;
}

void CClientSock::SetGameMode(int on) {
  // Bytes queued before game mode count as already enciphered and go out unchanged; only later
  // ones pass through Twofish. A repeated call must not move the mark, hence the test of the old
  // mode.
  if (on && !gameMode_) encipheredCount_ = outCount_;
  if (!on) encipheredCount_ = 0;
  gameMode_ = on ? 1 : 0;
}

void CClientSock::SetUpCiphers(uint32_t seed) {
  const protocol::ProtocolConstants& k = ProtocolKeys();
  loginCipher_.Init(seed, k);
  // keyVariant goes into the key, so it has to be set before Connect.
  twofish_.Init(TwofishKeyWord(seed, keyVariant, k));
  receivedCount_ = 0;
}

int CClientSock::Connect(uint32_t address, uint16_t port) {
  if (IsOpen()) {
    // A reconnect keeps the modes chosen for this connection.
    int mode = gameMode_, variant = keyVariant, shard = shardFlag;
    Close();
    gameMode_ = mode;
    keyVariant = variant;
    shardFlag = shard;
  }
  ClearStreams();
  int error = 0;
  platform::SocketHandle s = platform::TcpConnect(address, port, kConnectTimeoutMs, &error);
  if (s == platform::kNoSocket) {
    KSReport::warning("CClientSock::Connect: cannot reach %u.%u.%u.%u:%u (%s).\n", address >> 24,
                      (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF, port,
                      SocketErrorDescription(WinsockCodeFor(error)));
    return 0;
  }
  handle_ = s;
  // The edit server gets neither a seed nor ciphers.
  if (EditServerConfigured()) {
    ciphersOn_ = 0;
    return 1;
  }
  ciphersOn_ = 1;
  // A reference: a fallback chosen here is written back to the shared seed, not kept to this
  // connection.
  uint32_t& seed = SeedWord();
  if (seed == 0) seed = Config().cdKey;
  if (seed == 0) seed = GetLocalAddress();
  uint32_t used = seed;
  // High byte first: 0x0A000001 goes out as 0A 00 00 01. It is sent directly, past out_, because
  // the ciphers are keyed only afterwards.
  uint8_t wire[4] = {static_cast<uint8_t>(used >> 24), static_cast<uint8_t>(used >> 16),
                     static_cast<uint8_t>(used >> 8), static_cast<uint8_t>(used)};
  if (!platform::SocketSendAll(handle_, wire, sizeof wire, kSeedSendTimeoutMs)) {
    Close();
    OnSocketError("socket error in send");
    return 0;
  }
  SetUpCiphers(used);
  return 1;
}

void CClientSock::AttachSocketForTests(platform::SocketHandle handle, bool ciphers) {
  if (IsOpen()) Close();
  ClearStreams();
  handle_ = handle;
  ciphersOn_ = ciphers ? 1 : 0;
  if (ciphers) SetUpCiphers(SeedWord());
}

std::size_t CClientSock::AcceptReceivedBytes(const uint8_t* bytes, std::size_t count) {
  // Bytes beyond the free room are not taken; the returned count tells the caller how many were.
  std::size_t room = kBufferSize - rawCount_;
  if (count > room) count = room;
  uint8_t* dst = raw_ + rawCount_;
  if (count) std::memcpy(dst, bytes, count);
  if (gameMode_ && ciphersOn_) {
    const uint8_t* pad = twofish_.pad();
    // The 16-byte pad repeats, and receivedCount_ carries the place between calls: after 10 bytes
    // the next one uses pad[10]. Each byte must be deciphered once, on arrival.
    for (std::size_t i = 0; i < count; ++i) dst[i] ^= pad[(receivedCount_ + i) & 15];
    receivedCount_ += static_cast<uint32_t>(count);
  }
  rawCount_ += count;
  if (rawCount_ > 0) ProcessInput();
  return count;
}

void CClientSock::Poll() {
  if (!IsOpen()) {
    if (!NetworkQuietFlag()) OnSocketError("dunno, select with invalid socket");
    return;
  }
  platform::PollResult ready = platform::PollSocket(handle_, outCount_ > 0);
  if (!ready.ok) return;
  if (ready.exception) {
    Close();
    OnSocketError("exception state on socket");
    return;
  }
  // A full raw_ is not read into; the data stays with the system until there is room.
  if (ready.readable && rawCount_ < kBufferSize) {
    uint8_t* dst = raw_ + rawCount_;
    platform::IoResult r = platform::SocketReceive(handle_, dst, kBufferSize - rawCount_);
    if (r.status == platform::IoStatus::Error || r.status == platform::IoStatus::Closed) {
      // An orderly close by the server ends the connection just as a failed read does.
      if (r.status == platform::IoStatus::Error) ReportSocketError(r.error);
      Close();
      OnSocketError("Exiting due to closed connection.");
      return;
    }
    if (gameMode_ && ciphersOn_) {
      const uint8_t* pad = twofish_.pad();
      for (std::size_t i = 0; i < r.bytes; ++i) dst[i] ^= pad[(receivedCount_ + i) & 15];
      receivedCount_ += static_cast<uint32_t>(r.bytes);
    }
    rawCount_ += r.bytes;
  }
  if (ready.writable) {
    SendPending();
    if (!IsOpen()) return;
  }
  if (rawCount_ > 0) ProcessInput();
}

bool CClientSock::SendPending() {
  if (!IsOpen()) {
    if (!NetworkQuietFlag()) OnSocketError("dunno, select with invalid socket");
    return false;
  }
  // Starts at encipheredCount_ so that bytes left over from a partial send are not enciphered a
  // second time.
  if (gameMode_ && ciphersOn_ && encipheredCount_ < outCount_) {
    twofish_.Crypt(out_ + encipheredCount_, outCount_ - encipheredCount_);
    encipheredCount_ = outCount_;
  }
  if (outCount_ == 0) return false;
  platform::IoResult r = platform::SocketSend(handle_, out_, outCount_);
  if (r.status == platform::IoStatus::WouldBlock) return true;  // the data waits for the next pass
  if (r.status != platform::IoStatus::Ok) {
    ReportSocketError(r.error);
    Close();
    OnSocketError("socket error in send");
    return false;
  }
  std::size_t sent = r.bytes;
  if (sent < outCount_) std::memmove(out_, out_ + sent, outCount_ - sent);
  outCount_ -= sent;
  // With 100 bytes queued and enciphered and 60 sent, 40 remain and the mark moves to 40.
  encipheredCount_ = encipheredCount_ > sent ? encipheredCount_ - sent : 0;
  return outCount_ > 0;
}

void CClientSock::Flush() {
  while (SendPending()) {
    if (!platform::WaitWritable(handle_, kFlushTimeoutMs)) {
      // The unsent bytes stay queued for a later pass.
      KSReport::warning("CClientSock::Flush: the server takes no data; %zu bytes still wait.\n", outCount_);
      return;
    }
  }
}
