#pragma once
// The shard's part of the services beside the world: it keeps the player's client files (0xD0
// both ways, with the character list's flag 0x02 telling the client so), confirms a gaming-room
// session (0xCE) after the login, and answers the client's 0xBB with the messenger id. Its zlib
// use and its packet layouts are the shard's own, written from the protocol's description.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

constexpr uint32_t kServerFilesFlag = 0x02;  // character list feature flag: the server keeps the files

// The shard's store of client files by slot (plain contents).
class ServerFileStore {
 public:
  void Put(uint8_t slot, std::vector<uint8_t> contents) { files_[slot] = std::move(contents); }
  void Put(uint8_t slot, const std::string& text) { Put(slot, std::vector<uint8_t>(text.begin(), text.end())); }
  const std::vector<uint8_t>* Get(uint8_t slot) const;
  // Takes the client's 0xD0; false (nothing stored) when its data does not inflate.
  bool Receive(const Packet& packet);
  // One 0xD0 per stored slot, in slot order.
  std::vector<Packet> Packets() const;
  std::size_t ReceivedCount() const { return received_; }
  const std::map<uint8_t, std::vector<uint8_t>>& Files() const { return files_; }

 private:
  std::map<uint8_t, std::vector<uint8_t>> files_;
  std::size_t received_ = 0;
};

// 0xD0 with the contents compressed by the shard (empty contents: no data).
Packet MakeConfigFile(uint8_t slot, const std::vector<uint8_t>& contents);
// 0xD0 with the given bytes as they are (for broken or oversized data).
Packet MakeRawConfigFile(uint8_t slot, const std::vector<uint8_t>& bytes);

struct IgrConfirm {
  uint32_t serviceNumber = 4;
  uint32_t heartbeatSeconds = 60;
  std::string igrId = "ROOM-0042";
  std::string contextId = "3f2a8c1e-5b7d-4e90-a1c3-000000000042";
  uint32_t serviceId = 17;
  std::string firstText = "kestra";
  std::string secondText = "test shard";
};
Packet MakeIgrSession(const IgrConfirm& confirm);
// 0xBB: the player serial and the messenger id.
Packet MakeMessengerId(uint32_t serial, uint32_t id);

class PeripheryScript {
 public:
  ServerFileStore files;
  IgrConfirm igr;
  bool confirmIgrSession = true;
  uint32_t messengerId = 7;

  // Answers what belongs to the services (0xD0, 0xBB); false for everything else.
  bool Handle(Connection& c, const Packet& packet);
  // After the login confirm: every stored file, then the gaming-room session.
  void AfterLogin(Connection& c);
};

}  // namespace testshard
