/*
 * Turns one socket's byte stream into client packets and the shard's packets back into bytes. The
 * first four bytes form the seed, which fixes the keys and, if it is on the shared seed list,
 * starts game mode at once. Later bytes are deciphered one at a time and framed immediately,
 * because a game login changes the cipher for the byte right after it. Output is queued, then
 * written by Flush in the form the current mode needs.
 */
#include "tools/testshard/lib/shard_connection.h"

#include <algorithm>
#include <cstdio>

#include "tools/testshard/lib/shard_codec.h"

namespace testshard {

Connection::Connection(platform::SocketHandle socket, const protocol::ProtocolConstants& keys)
    : socket_(socket), keys_(keys) {}

Connection::~Connection() { Close(); }

void Connection::Close() {
  if (socket_ != platform::kNoSocket) platform::CloseSocket(socket_);
  socket_ = platform::kNoSocket;
}

void Connection::SetEditServer(bool on) {
  editServer_ = on;
  if (on) {
    // Counting the seed as read makes Receive treat the very first byte as packet data, and
    // marking the mode as decided keeps EnterGameMode from deriving keys.
    seedBytes_ = 4;
    modeDecided_ = true;
  }
}

void Connection::DecideMode() {
  modeDecided_ = true;
  loginKeys_ = Keystream(seed_, 0, keys_);
  gameKeys_ = Keystream(seed_, 1, keys_);
  login_ = LoginStreamDecipher(seed_, keys_);
  auto found = gameSeeds_ ? std::find(gameSeeds_->begin(), gameSeeds_->end(), seed_) : std::vector<uint32_t>::iterator{};
  if (gameSeeds_ && found != gameSeeds_->end()) {
    // Removing the entry lets each listed seed open one game connection; a later connection with
    // the same seed stays in login mode unless it is listed again.
    gameSeeds_->erase(found);
    EnterGameMode(1);
  }
}

void Connection::EnterGameMode(int keyVariant) {
  if (!modeDecided_) DecideMode();
  gameMode_ = true;
  keyVariant_ = keyVariant;
  // The copy starts at the first keystream byte, as the stored keys are not advanced. The pad
  // pointer leads into inbound_ itself, so it has to be taken after this assignment.
  inbound_ = keyVariant == 1 ? gameKeys_ : loginKeys_;
  pad_ = inbound_.Pad();
  padIndex_ = 0;
}

bool Connection::FrameOne(std::vector<Packet>& out, bool* bad) {
  *bad = false;
  if (plain_.empty()) return false;
  int length = PacketLengthOf(plain_[0]);
  if (length == 0) {
    *bad = true;
    closeReason = "unknown packet id";
    return false;
  }
  if (length < 0) {
    if (plain_.size() < 3) return false;
    // The length is big-endian and counts the three header bytes: 0x01 0x2C means 300 bytes in
    // all. Anything under 3 is refused, since a length of 0 would consume nothing and frame
    // forever.
    length = (plain_[1] << 8) | plain_[2];
    if (length < 3) {
      *bad = true;
      closeReason = "variable packet shorter than its header";
      return false;
    }
  }
  if (plain_.size() < static_cast<std::size_t>(length)) return false;
  out.emplace_back(plain_.begin(), plain_.begin() + length);
  plain_.erase(plain_.begin(), plain_.begin() + length);
  return true;
}

bool Connection::Receive(std::vector<Packet>& out) {
  if (!Open()) return false;
  uint8_t buf[4096];
  for (;;) {
    platform::IoResult r = platform::SocketReceive(socket_, buf, sizeof buf);
    if (r.status == platform::IoStatus::WouldBlock) return true;
    if (r.status != platform::IoStatus::Ok) {
      closeReason = r.status == platform::IoStatus::Closed ? "client closed" : "receive failed";
      Close();
      return false;
    }
    for (std::size_t i = 0; i < r.bytes; ++i) {
      uint8_t b = buf[i];
      if (seedBytes_ < 4) {
        seed_ = (seed_ << 8) | b;
        if (++seedBytes_ == 4) DecideMode();
        continue;
      }
      // Each byte passes through the cipher exactly once and in order, because every call advances
      // the keystream.
      plain_.push_back(editServer_ ? b : gameMode_ ? inbound_.Next(b) : login_.Next(b));
      // Frame at once: a game login through the login stream switches the rest of the stream.
      bool bad = false;
      std::size_t before = out.size();
      while (FrameOne(out, &bad)) {
      }
      if (bad) {
        Close();
        return false;
      }
      // Looks just at packets completed by this byte, since the caller's list may already hold
      // older ones.
      for (std::size_t p = before; p < out.size(); ++p)
        if (!gameMode_ && !editServer_ && out[p][0] == 0x91) EnterGameMode(0);
    }
  }
}

void Connection::Queue(Packet packet) { queued_.push_back(std::move(packet)); }

std::vector<uint8_t> Connection::ApplyPad(std::vector<uint8_t> bytes) {
  // The index runs on across flushes: after a first flush of 10 bytes the next one starts at
  // pad_[10], and the 17th byte uses pad_[0] again. The pad exists only once game mode is entered.
  for (uint8_t& b : bytes) b ^= pad_[padIndex_++ % 16];
  return bytes;
}

void Connection::Flush(bool endEachPacket) {
  if (queued_.empty()) return;
  std::vector<Packet> packets;
  packets.swap(queued_);
  if (!gameMode_) {
    std::vector<uint8_t> all;
    for (const Packet& p : packets) all.insert(all.end(), p.begin(), p.end());
    Write(all);
    return;
  }
  std::vector<uint8_t> compressed = CompressPackets(packets, endEachPacket);
  Write(editServer_ ? compressed : ApplyPad(std::move(compressed)));
}

void Connection::SendRaw(const std::vector<uint8_t>& bytes) { Write(bytes); }

void Connection::Write(const std::vector<uint8_t>& bytes) {
  if (!Open() || bytes.empty()) return;
  if (!platform::SocketSendAll(socket_, bytes.data(), bytes.size(), 5000)) {
    closeReason = "send failed";
    Close();
  }
}

}  // namespace testshard
