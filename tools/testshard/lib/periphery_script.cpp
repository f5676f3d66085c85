/*
 * Packs and unpacks the service packets and keeps the client's files between logins. An incoming
 * 0xD0 is inflated and stored by slot as plain contents; after the login each stored file is
 * compressed again and queued, followed by the session packet if that is switched on. Variable
 * packets are built in a fixed order: reserve the header, append the fields, then write the
 * length.
 */
#include "tools/testshard/lib/periphery_script.h"

#include <zlib.h>

namespace testshard {
namespace {

void Put32(Packet& p, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) p.push_back(static_cast<uint8_t>(v >> shift));
}
// Writes exactly width bytes, cutting a long text and padding a short one with zeros. A text that
// fills the width gets no closing 0, as with the default 36-character contextId.
void PutField(Packet& p, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) p.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}
void PutText(Packet& p, const std::string& text) {
  p.insert(p.end(), text.begin(), text.end());
  p.push_back(0);
}
Packet Variable(uint8_t id) { return Packet{id, 0, 0}; }
// Must come after the last field, because the length counts the whole packet with its id: 300
// bytes give 0x01 0x2C.
void Finish(Packet& p) {
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
}

// The shard's inflate of a client's file: at most 1 MiB.
bool Inflate(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out) {
  // The buffer has its full size from the start, so uncompress fails on anything larger instead of
  // growing it.
  out.assign(1u << 20, 0);
  uLongf length = out.size();
  // No data stands for an empty file; zlib would reject it as an incomplete stream.
  if (size == 0) {
    out.clear();
    return true;
  }
  if (uncompress(out.data(), &length, data, static_cast<uLong>(size)) != Z_OK) return false;
  out.resize(length);
  return true;
}

}  // namespace

// The pointer leads into the store itself, so a later file for the same slot changes what it
// shows.
const std::vector<uint8_t>* ServerFileStore::Get(uint8_t slot) const {
  auto it = files_.find(slot);
  return it == files_.end() ? nullptr : &it->second;
}

bool ServerFileStore::Receive(const Packet& packet) {
  // The slot is byte 3 and the data starts at byte 4, so a packet of exactly four bytes stores an
  // empty file.
  if (packet.size() < 4) return false;
  std::vector<uint8_t> contents;
  if (!Inflate(packet.data() + 4, packet.size() - 4, contents)) return false;
  // Reached only after a successful inflate, so broken data leaves the slot's earlier contents in
  // place.
  files_[packet[3]] = std::move(contents);
  ++received_;
  return true;
}

std::vector<Packet> ServerFileStore::Packets() const {
  std::vector<Packet> out;
  for (const auto& [slot, contents] : files_) out.push_back(MakeConfigFile(slot, contents));
  return out;
}

Packet MakeRawConfigFile(uint8_t slot, const std::vector<uint8_t>& bytes) {
  Packet p = Variable(0xD0);
  p.push_back(slot);
  p.insert(p.end(), bytes.begin(), bytes.end());
  Finish(p);
  return p;
}

Packet MakeConfigFile(uint8_t slot, const std::vector<uint8_t>& contents) {
  std::vector<uint8_t> compressed;
  if (!contents.empty()) {
    // compressBound gives the worst-case size; compress2 then sets size to the bytes used, and the
    // second resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(contents.size()));
    compressed.resize(size);
    compress2(compressed.data(), &size, contents.data(), static_cast<uLong>(contents.size()), 9);
    compressed.resize(size);
  }
  return MakeRawConfigFile(slot, compressed);
}

Packet MakeIgrSession(const IgrConfirm& c) {
  Packet p = Variable(0xCE);
  Put32(p, c.serviceNumber);
  Put32(p, c.heartbeatSeconds);
  PutField(p, c.igrId, 16);
  PutField(p, c.contextId, 36);
  Put32(p, c.serviceId);
  PutText(p, c.firstText);
  PutText(p, c.secondText);
  Finish(p);
  return p;
}

Packet MakeMessengerId(uint32_t serial, uint32_t id) {
  Packet p{0xBB};
  Put32(p, serial);
  Put32(p, id);
  return p;
}

bool PeripheryScript::Handle(Connection& c, const Packet& packet) {
  switch (packet[0]) {
    case 0xD0:
      files.Receive(packet);
      // The packet counts as handled even if its data did not inflate.
      return true;
    case 0xBB: {
      // A packet too short to hold a serial is answered with serial 0.
      uint32_t serial = packet.size() >= 5 ? (uint32_t{packet[1]} << 24 | packet[2] << 16 | packet[3] << 8 | packet[4]) : 0;
      c.Queue(MakeMessengerId(serial, messengerId));
      return true;
    }
    default:
      return false;
  }
}

void PeripheryScript::AfterLogin(Connection& c) {
  for (Packet& p : files.Packets()) c.Queue(std::move(p));
  if (confirmIgrSession) c.Queue(MakeIgrSession(igr));
}

}  // namespace testshard
