#pragma once
// The packet handlers over a live world model: the world fixture (sample tile data, the map centre
// at 1000, 1000, the program's wiring, every invariant checked), an unconnected main connection
// with its session record current, the packets the handlers send collected from its output, and
// recorders in place of the windows, the program and the services beside the login road.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/game_sock.h"
#include "net/session_records.h"
#include "tests/net/net_fixture.h"
#include "tests/world/world_fixture.h"
#include "windows/packet_windows.h"

class HandlerTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Hands one framed packet to the dispatcher of the main connection.
  void Dispatch(const Bytes& packet);
  // The packets the handlers sent on the main connection, and the ids alone, in order.
  std::vector<Bytes> Sent() const;
  std::vector<uint8_t> SentIds() const;
  // The player at 1000, 1000 with the login's serial.
  CPlayerMobile* EnterPlayer(uint32_t serial = 0x00000F00u);

  CGameSock* connection = nullptr;
  SessionRecord* record = nullptr;

  // What the recorders saw.
  std::vector<std::string> titles;
  std::vector<std::string> messages;  // system messages, in order
  std::vector<int> messageHues;
  std::vector<std::string> calls;  // window and service calls, by name
  StatusRecord lastRecord;
  StatusValues lastValues;
  std::vector<SkillEntry> lastSkills;
  int lastSkillKind = -1;
};

// Writers of server packets for the tables.
struct PacketWriter {
  Bytes bytes;
  explicit PacketWriter(uint8_t id, bool variable = false);
  PacketWriter& U8(uint8_t v);
  PacketWriter& U16(uint16_t v);
  PacketWriter& U32(uint32_t v);
  PacketWriter& Text(const std::string& text, std::size_t width);
  PacketWriter& Raw(const Bytes& b);
  // The finished packet (a variable one with its length).
  Bytes Done() const;
  bool variable;
};
