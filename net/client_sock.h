#pragma once
// One TCP connection to a login or game server: the seed and ciphers set up at connect, the poll
// of every network pass (read, send, decode, frame), and the send path of every client packet.
// Three fixed 64 KB buffers live inside the object, so it is always made on the heap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/csocket.h"
#include "net/packet_codec.h"
#include "net/stream_ciphers.h"

// The packets held back while grouping is on (packet 0x33), as offsets into the decoded buffer
// counted from the start of the held bytes, in arrival order.
class GroupedPackets {
 public:
  struct Entry {
    std::size_t offset;
    std::size_t length;
  };
  GroupedPackets();
  // The array grows by 16 entries when full.
  void Add(std::size_t offset, std::size_t length);
  void Clear();
  std::size_t Count() const { return entries_.size(); }
  const Entry& At(std::size_t i) const { return entries_[i]; }

 private:
  std::vector<Entry> entries_;
};

class CClientSock : public CMeteredSocket {
 public:
  static constexpr std::size_t kBufferSize = 65536;
  static constexpr uint32_t kConnectTimeoutMs = 10000;

  CClientSock();
  void Reset() override;
  ~CClientSock() override;
  virtual void OnSocketError(const char* reason) { (void)reason; }
  virtual void HandlePacket(PacketBytes packet) { (void)packet; }

  // Connects (address in host order), sends the seed and sets up the ciphers; 1 or 0.
  int Connect(uint32_t address, uint16_t port);
  // One service step: read what arrived, send what waits, decode and frame.
  void Poll();
  // Sends what the socket takes now; true while bytes remain.
  bool SendPending();
  // SendPending until everything is sent or the connection failed (waits for room meanwhile).
  void Flush();
  // Appends one finished packet to the output buffer (login-stream enciphered in login mode).
  void SendPacket(const PacketBuffer& packet);
  void SendPacket(PacketBytes packet);

  // Decodes (game mode) and frames every complete packet waiting in the input.
  void ProcessInput();
  void DeliverPacket(std::size_t offset, std::size_t length);
  void ReleaseGroupedPackets();

  // Received bytes as a read would give them (after the socket): the receive pad in game mode with
  // the ciphers on, then the input step. Used by Poll, and by tests and fuzzing to feed input.
  std::size_t AcceptReceivedBytes(const uint8_t* bytes, std::size_t count);
  // Tests: use an already connected handle (a socket pair end) as this connection's socket, with
  // or without setting up the ciphers from the seed word.
  void AttachSocketForTests(platform::SocketHandle handle, bool ciphersOn);

  // Flags and state read by the network facade, the dispatcher and handlers.
  int shardFlag = 0;
  int loggedIn = 0;
  int keyVariant = 0;
  int grouping = 0;

  int GameMode() const { return gameMode_; }
  // Entering game mode leaves the bytes already waiting as they are (they went through the
  // login-stream cipher); the keystream starts with the next packet.
  void SetGameMode(int on);
  int CiphersOn() const { return ciphersOn_; }

  std::size_t OutputCount() const { return outCount_; }
  std::size_t EncipheredCount() const { return encipheredCount_; }
  std::size_t RawCount() const { return rawCount_; }
  std::size_t DecodedCount() const { return decodedCount_; }
  std::size_t HeldCount() const { return heldCount_; }
  unsigned BitPosition() const { return bitPosition_; }
  uint32_t ReceivedCount() const { return receivedCount_; }
  const TwofishStream& Keystream() const { return twofish_; }
  const LoginStreamCipher& LoginCipher() const { return loginCipher_; }
  const uint8_t* OutputBytes() const { return out_; }

 private:
  void ClearStreams();
  void SetUpCiphers(uint32_t seed);
  // Frames packets in buf[0..*count); returns after the last whole packet or when the connection
  // ended meanwhile. Bytes of delivered packets are removed once, at the end.
  void FramePackets(uint8_t* buf, std::size_t* count);
  void FailUnframeable(uint8_t id, std::size_t length);
  PacketBytes FrameAt(std::size_t offset, std::size_t length) const;

  int gameMode_ = 0;
  int ciphersOn_ = 0;
  std::size_t encipheredCount_ = 0;
  uint8_t decoded_[kBufferSize];
  std::size_t decodedCount_ = 0;
  unsigned bitPosition_ = 0;
  uint8_t raw_[kBufferSize];
  std::size_t rawCount_ = 0;
  uint8_t out_[kBufferSize];
  std::size_t outCount_ = 0;
  LoginStreamCipher loginCipher_;
  std::size_t heldCount_ = 0;
  // While framing runs: the buffer being framed, its byte count, and where its held bytes start.
  uint8_t* framing_ = nullptr;
  std::size_t* framingCount_ = nullptr;
  std::size_t base_ = 0;
  GroupedPackets grouped_;
  TwofishStream twofish_;
  uint32_t receivedCount_ = 0;
  // Changes at every Reset and Connect, so framing notices that its buffers were cleared under it.
  uint32_t generation_ = 0;
};
