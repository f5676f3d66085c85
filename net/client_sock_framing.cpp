// The input side of a connection (Huffman decoding, framing, grouping) and the packet send path.
#include <cstring>

#include "core/ks_report.h"
#include "net/client_sock.h"
#include "net/huffman.h"
#include "net/packet_lengths.h"
#include "net/wire_bytes.h"

PacketBytes CClientSock::FrameAt(std::size_t offset, std::size_t length) const {
  return PacketBytes(framing_ + offset, length);
}

// In login mode the raw bytes are framed where they lie. In game mode each round appends decoded
// bytes behind the partial or held packets left in decoded_, then frames them.
void CClientSock::ProcessInput() {
  uint32_t gen = generation_;
  if (!gameMode_) {
    FramePackets(raw_, &rawCount_);
    return;
  }
  for (;;) {
    HuffmanDecodeResult r =
        HuffmanDecode(raw_, rawCount_, bitPosition_, decoded_ + decodedCount_, kBufferSize - decodedCount_);
    decodedCount_ += r.decoded;
    if (r.rawConsumed > 0) {
      // Consumed bytes and the bit position are settled before framing, because a handler called
      // from there may reset this connection.
      std::memmove(raw_, raw_ + r.rawConsumed, rawCount_ - r.rawConsumed);
      rawCount_ -= r.rawConsumed;
    }
    bitPosition_ = r.bitPosition;
    FramePackets(decoded_, &decodedCount_);
    // The generation catches a handler that reconnected this object: IsOpen alone would be true
    // again, though the buffers now belong to the new connection.
    if (!IsOpen() || gen != generation_) return;
    // Decoding paused on a full buffer: go on once framing has made room.
    if (r.decoded == 0 || rawCount_ == 0 || decodedCount_ >= kBufferSize) return;
  }
}

void CClientSock::FailUnframeable(uint8_t id, std::size_t length) {
  if (PacketIdKnown(id))
    KSReport::warning("CClientSock::ProcessInput: packet 0x%02X announces %zu bytes; closing the connection.\n", id,
                      length);
  else
    KSReport::warning("CClientSock::ProcessInput: unknown packet id 0x%02X; closing the connection.\n", id);
  Close();
  OnSocketError("Exiting due to closed connection.");
}

// The next packet starts at base_ + heldCount_: delivered bytes lie before base_, held ones just
// after it. With 14 bytes holding packets of 5 and 7, base_ ends at 12 and the last 2 bytes move
// to the front for the next pass.
void CClientSock::FramePackets(uint8_t* buf, std::size_t* count) {
  uint32_t gen = generation_;
  framing_ = buf;
  framingCount_ = count;
  base_ = 0;
  // Clears the framing pointers on every return, so DeliverPacket and ReleaseGroupedPackets do
  // nothing outside a pass.
  struct Done {
    CClientSock* s;
    ~Done() {
      s->framing_ = nullptr;
      s->framingCount_ = nullptr;
    }
  } done{this};
  auto ended = [&] { return !IsOpen() || gen != generation_; };
  while (!ended()) {
    std::size_t start = base_ + heldCount_;
    if (*count <= start) break;
    std::size_t avail = *count - start;
    uint8_t id = buf[start];
    if (!PacketIdKnown(id)) {
      FailUnframeable(id, 0);
      return;
    }
    std::size_t length;
    if (PacketIsVariable(id)) {
      if (avail < 3) break;
      length = ReadBE16(buf + start + 1);
      // The announced length includes the id and the two length bytes. A length of 0 would leave
      // base_ where it is and loop forever.
      if (length < 3) {
        FailUnframeable(id, length);
        return;
      }
    } else {
      length = PacketTableLength(id);
    }
    // A group that cannot fit with its next packet is released early, for example 65000 bytes held
    // and 1000 more. The same packet is then framed again with nothing held.
    if (heldCount_ + length > kBufferSize) {
      grouping = 0;
      ReleaseGroupedPackets();
      continue;
    }
    if (avail < length) break;
    // Read before delivery, which can change grouping. The 0x33 that starts a group must still be
    // stepped over here, while the one that ends it was already passed by ReleaseGroupedPackets.
    bool wasGrouping = grouping != 0;
    DeliverPacket(start - base_, length);
    if (ended()) return;
    if (!wasGrouping) base_ += length;
  }
  if (ended()) return;
  // Compact once per pass: the held packets (offsets from base_) move to the front with the rest.
  if (base_ > 0) {
    std::memmove(buf, buf + base_, *count - base_);
    *count -= base_;
    base_ = 0;
  }
}

void CClientSock::DeliverPacket(std::size_t offset, std::size_t length) {
  if (!framing_) return;
  std::size_t at = base_ + offset;
  if (!grouping) {
    HandlePacket(FrameAt(at, length));
    return;
  }
  uint8_t id = framing_[at];
  if (id != 0x33) {
    grouped_.Add(offset, length);
    heldCount_ += length;
    return;
  }
  if (framing_[at + 1] == 0) {
    grouping = 0;
    // Counting the closing 0x33 as held makes the release step base_ over it too, though it is not
    // in the list and reaches no handler.
    heldCount_ += length;
    ReleaseGroupedPackets();
    return;
  }
  // A further 0x33 while grouping neither ends nor restarts the group: it is dropped.
  std::memmove(framing_ + at, framing_ + at + length, *framingCount_ - at - length);
  *framingCount_ -= length;
}

void CClientSock::ReleaseGroupedPackets() {
  if (!framing_) return;
  uint32_t gen = generation_;
  for (std::size_t i = 0; i < grouped_.Count(); ++i) {
    const GroupedPackets::Entry& e = grouped_.At(i);
    HandlePacket(FrameAt(base_ + e.offset, e.length));
    if (!IsOpen() || gen != generation_) return;
  }
  grouped_.Clear();
  // base_ stays put until the last held packet is handled, since the entry offsets count from it.
  base_ += heldCount_;
  heldCount_ = 0;
}

void CClientSock::SendPacket(const PacketBuffer& packet) {
  if (packet.overflowed()) {
    KSReport::warning("CClientSock::SendPacket: packet 0x%02X overflowed while it was built; dropped.\n", packet.id());
    return;
  }
  SendPacket(packet.bytes());
}

void CClientSock::SendPacket(PacketBytes packet) {
  std::size_t length = PacketLength(packet);
  if (length == 0) {
    KSReport::warning("CClientSock::SendPacket: packet 0x%02X has no valid length; dropped.\n",
                      packet.empty() ? 0 : packet[0]);
    return;
  }
  if (outCount_ + length > kBufferSize) {
    KSReport::warning("CClientSock::SendPacket: packet 0x%02X (%zu bytes) does not fit the output buffer; dropped.\n",
                      packet[0], length);
    return;
  }
  // The checks above come first, so a dropped packet neither leaves a partial packet in the output
  // nor advances the login cipher.
  uint8_t* dst = out_ + outCount_;
  if (gameMode_ || !ciphersOn_)
    std::memcpy(dst, packet.data(), length);
  else
    loginCipher_.Crypt(dst, packet.data(), length);
  outCount_ += length;
}
