#pragma once
// One client connection as the shard sees it: the seed, the client's stream deciphered and framed
// into packets, and the shard's packets written back (plain in login mode; compressed and
// pad-XORed in game mode).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tools/testshard/lib/shard_crypto.h"

namespace testshard {

using Packet = std::vector<uint8_t>;

class Connection {
 public:
  Connection(platform::SocketHandle socket, const protocol::ProtocolConstants& keys);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Open() const { return socket_ != platform::kNoSocket; }
  bool SeedRead() const { return seedBytes_ == 4; }
  uint32_t Seed() const { return seed_; }
  bool GameMode() const { return gameMode_; }
  int KeyVariant() const { return keyVariant_; }

  // Reads what arrived; complete client packets are appended to `out`. False once the client is
  // gone or sent something that cannot be framed (the connection is then closed).
  bool Receive(std::vector<Packet>& out);
  // Switches the connection to game mode with the given key variant: the client's later bytes are
  // deciphered with that keystream, and the shard's output compressed and pad-XORed.
  void EnterGameMode(int keyVariant);
  // Seeds the connection should treat as game connections (key variant 1) when they arrive; the
  // seed it opens with is taken off the list (a relay key opens one game connection).
  void SetGameSeeds(std::vector<uint32_t>* seeds) { gameSeeds_ = seeds; }
  // An edit server's connection: no seed and no cipher from the client; the shard's output is
  // plain, compressed in game mode but never pad-XORed.
  void SetEditServer(bool on);
  bool EditServer() const { return editServer_; }

  // Queues one packet (plain bytes, length field big-endian) for the next flush.
  void Queue(Packet packet);
  // Writes every queued packet: as they are in login mode; compressed in game mode, each followed
  // by the end-of-packet mark (or, with endEachPacket false, only the last one).
  void Flush(bool endEachPacket = true);
  // Writes these bytes as they are, bypassing the compressor and the pad (for broken-stream tests).
  void SendRaw(const std::vector<uint8_t>& bytes);
  void Close();

  // Game-mode output bytes as they will go on the wire for the given compressed bytes.
  std::vector<uint8_t> ApplyPad(std::vector<uint8_t> compressed);

  std::string closeReason;

 private:
  bool FrameOne(std::vector<Packet>& out, bool* bad);
  void DecideMode();
  void Write(const std::vector<uint8_t>& bytes);

  platform::SocketHandle socket_;
  protocol::ProtocolConstants keys_;
  std::vector<uint32_t>* gameSeeds_ = nullptr;
  uint32_t seed_ = 0;
  int seedBytes_ = 0;
  bool modeDecided_ = false;
  bool gameMode_ = false;
  bool editServer_ = false;
  int keyVariant_ = 0;
  LoginStreamDecipher login_;
  Keystream inbound_;       // the client's keystream of this connection
  const uint8_t* pad_ = nullptr;
  Keystream loginKeys_;     // key variant 0, kept for a login connection that turns into a game one
  Keystream gameKeys_;      // key variant 1
  uint64_t padIndex_ = 0;
  std::vector<uint8_t> plain_;  // deciphered, not yet framed
  std::vector<Packet> queued_;
};

}  // namespace testshard
