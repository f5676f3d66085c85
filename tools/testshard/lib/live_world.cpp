/*
 * Runs one small world shared by the connected players: items, a wall and three walking mobiles
 * set around the start point. The first Enter makes the world and places it in the server's view;
 * each Enter then records the player, queues the login packets and lets the view show what is
 * near. Handle answers status, skill and logout requests from connections that have entered. Tick
 * moves the mobiles while somebody is there, and the view passes the moves on.
 */
#include "tools/testshard/lib/live_world.h"

#include <vector>

#include "tools/testshard/lib/shard.h"
#include "tools/testshard/lib/shard_packets.h"

namespace testshard {
namespace {

// Indexed by direction, clockwise from north, with y growing to the south: 2 is one cell east (1,
// 0), 4 is one cell south (0, 1).
constexpr int kDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr uint16_t kPlayerBody = 400;
constexpr uint16_t kWallGraphic = 100;
constexpr uint8_t kInnocent = 1;
// A round of eight steps: two east, two south, two west, two north.
constexpr uint8_t kRound[8] = {2, 2, 4, 4, 6, 6, 0, 0};

// dx and dy count from the start point, so the layout follows the shard's settings: with a start
// at (100, 200) the coins lie at (102, 201).
struct WorldItem {
  uint32_t serial;
  uint16_t graphic;
  uint16_t amount;
  int dx, dy;
  uint16_t hue;
  const char* name;
};
// These serials stay below 0x40002000, where ItemWorld begins to number its own items, so that one
// serial never means two objects.
constexpr WorldItem kItems[] = {
    {0x40001001u, 3701, 1, 1, 0, 0, "a backpack"},
    {0x40001002u, 3821, 120, 2, 1, 0, "gold coins"},
    {0x40001003u, 2594, 1, -1, 1, 0, "a lantern"},
    {0x40001004u, 0x0FEF, 1, 0, 2, 33, "a red book"},
    {0x40001005u, 101, 1, -2, -1, 0, "a crate"},
};
constexpr int kWallX = -3;  // a wall three cells west of the start, five cells long

Packet WorldItemPacket(const WorldItem& item, int x, int y) {
  Packet p = BeginVariable(0x1A);
  const bool amount = item.amount != 1;
  // Bit 31 of the serial tells the client that an amount follows the graphic, so flag and field
  // must go together. The 120 coins go out as 0xC0001002; a single lantern keeps its plain serial
  // and has no amount.
  Put32(p, item.serial | (amount ? 0x80000000u : 0));
  Put16(p, item.graphic);
  if (amount) Put16(p, item.amount);
  Put16(p, static_cast<uint16_t>(x));
  // Bit 15 of y announces the hue in the same way: the red book at y 202 (0x00CA) is sent as
  // 0x80CA, with 33 after z.
  Put16(p, static_cast<uint16_t>(y | (item.hue ? 0x8000 : 0)));
  Put8(p, 0);  // z
  if (item.hue) Put16(p, item.hue);
  FinishVariable(p);
  return p;
}

// A worn item of a mobile's incoming packet.
struct Worn {
  uint32_t serial;
  uint16_t graphic;
  uint8_t layer;
  uint16_t hue;
};

Packet MobileIncoming(uint32_t serial, uint16_t body, int x, int y, int8_t z, uint8_t direction, uint16_t hue,
                      uint32_t backpack, const std::vector<Worn>& worn = {}) {
  Packet p = BeginVariable(0x78);
  Put32(p, serial);
  Put16(p, body);
  Put16(p, static_cast<uint16_t>(x));
  Put16(p, static_cast<uint16_t>(y));
  Put8(p, static_cast<uint8_t>(z));
  Put8(p, direction);
  Put16(p, hue);
  Put8(p, 0);  // status flags
  Put8(p, kInnocent);
  // The backpack's graphic is sent without bit 15, so no hue may follow its layer.
  if (backpack) {
    Put32(p, backpack);
    Put16(p, 3701);
    Put8(p, 21);
  }
  for (const Worn& w : worn) {
    Put32(p, w.serial);
    Put16(p, static_cast<uint16_t>(w.graphic | (w.hue ? 0x8000 : 0)));
    Put8(p, w.layer);
    if (w.hue) Put16(p, w.hue);
  }
  // A zero serial ends the worn list, and is needed even when nothing is worn.
  Put32(p, 0);
  FinishVariable(p);
  return p;
}

Packet MobileMoving(const WorldMobile& m) {
  // A fixed-size packet of 17 bytes, so it has no length field and must not pass through
  // FinishVariable.
  Packet p{0x77};
  Put32(p, m.serial);
  Put16(p, m.body);
  Put16(p, static_cast<uint16_t>(m.x));
  Put16(p, static_cast<uint16_t>(m.y));
  Put8(p, static_cast<uint8_t>(m.z));
  Put8(p, m.direction);
  Put16(p, m.hue);
  Put8(p, 0);
  Put8(p, kInnocent);
  return p;
}

Packet PlayerStatus(const std::string& name) {
  Packet p = BeginVariable(0x11);
  Put32(p, kTestPlayerSerial);
  PutText(p, name, 30);
  Put16(p, 50);   // hit points
  Put16(p, 60);   // maximum
  Put8(p, 0);     // rename
  // The detail byte tells the client which fields follow; with 1 it expects everything from here
  // to the weight, in this order.
  Put8(p, 1);     // detail
  Put8(p, 0);     // female
  Put16(p, 40);   // strength
  Put16(p, 35);   // dexterity
  Put16(p, 25);   // intelligence
  Put16(p, 35);   // stamina
  Put16(p, 35);
  Put16(p, 25);   // mana
  Put16(p, 25);
  Put32(p, 100);  // gold
  Put16(p, 5);    // armour
  Put16(p, 30);   // weight
  FinishVariable(p);
  return p;
}

Packet MobileStatus(const WorldMobile& m) {
  Packet p = BeginVariable(0x11);
  Put32(p, m.serial);
  PutText(p, m.name, 30);
  Put16(p, 20);
  Put16(p, 20);
  Put8(p, 0);
  // Detail 0 means the packet ends here, after name and hit points.
  Put8(p, 0);
  FinishVariable(p);
  return p;
}

Packet SkillList() {
  Packet p = BeginVariable(0x3A);
  Put8(p, 0);
  const uint16_t skills[][2] = {{1, 505}, {2, 333}, {8, 1000}};
  for (const auto& s : skills) {
    Put16(p, s[0]);
    Put16(p, s[1]);
    Put16(p, s[1]);
    Put8(p, 0);
  }
  // Skill id 0 ends the list, so no entry above may use it.
  Put16(p, 0);
  FinishVariable(p);
  return p;
}

}  // namespace

void LiveWorld::MakeWorld(const Server& server) {
  // Later players join the world as it stands; the mobiles are not sent back to their homes.
  if (made_) return;
  made_ = true;
  originX_ = server.Settings().startX;
  originY_ = server.Settings().startY;
  const uint16_t bodies[] = {400, 401, 217};
  const char* names[] = {"Alder", "Brenna", "a dog"};
  // StepMobiles does not ask Blocked, so each home must leave the two cells east and south of it
  // clear. Alder's round covers x -7 to -5 and y -6 to -4, past the wall at x -3.
  const int homes[][2] = {{-7, -6}, {4, -5}, {-6, 4}};
  for (int i = 0; i < 3; ++i) {
    WorldMobile m;
    m.serial = 0x00001001u + static_cast<uint32_t>(i);
    m.body = bodies[i];
    m.name = names[i];
    m.hue = static_cast<uint16_t>(i == 2 ? 0 : 1002 + i);
    m.x = originX_ + homes[i][0];
    m.y = originY_ + homes[i][1];
    mobiles_.push_back(m);
  }
}

bool LiveWorld::Blocked(int x, int y) const {
  // Must cover the same five cells that PlaceWorld draws: with a start at (100, 200), x 97 and y
  // 198 to 202.
  return made_ && x == originX_ + kWallX && y >= originY_ - 2 && y <= originY_ + 2;
}

const LiveWorld::PlayerState* LiveWorld::Player(const Connection& c) const {
  auto it = players_.find(&c);
  return it == players_.end() ? nullptr : &it->second;
}

void LiveWorld::Enter(Server& server, Connection& c) {
  MakeWorld(server);
  const ShardSettings& s = server.Settings();
  PlayerState& p = players_[&c];
  // Clears what an earlier entry on the same connection left behind.
  p = PlayerState{};
  p.x = s.startX;
  p.y = s.startY;
  p.z = s.startZ;
  p.facing = 2;
  server.Walk().PlaceAt(kTestPlayerSerial, p.x, p.y, p.z, p.facing);
  // The lambda holds this object, which must therefore live as long as the walk may call it.
  server.Walk().SetBlocked([this](int x, int y) { return Blocked(x, y); });
  // The client learns its own serial and body here, before packets about its surroundings; 0x55,
  // login complete, closes the sequence.
  c.Queue(MakeLoginConfirm(kTestPlayerSerial, kPlayerBody, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y),
                           p.z, p.facing));
  SendWorld(server, c, p);
  c.Queue(Packet{0x55});
}

Packet LiveWorld::Incoming(const WorldMobile& m) {
  // The people walking their rounds wear a shirt and trousers (the creature wears nothing).
  std::vector<Worn> clothes;
  if (m.body == 400 || m.body == 401) {
    // Sets four serials aside for each mobile, so clothes never share one: 0x1001 gets 0x40001204
    // and 0x40001205, 0x1002 starts at 0x40001208.
    const uint32_t first = 0x40001200u + (m.serial & 0xFF) * 4;
    const uint16_t shirtHue = static_cast<uint16_t>(m.body == 400 ? 0x0035 : 0x0060);
    clothes = {{first, items::kShirt, 5, shirtHue}, {first + 1, items::kTrousers, 4, 0x0005}};
  }
  return MobileIncoming(m.serial, m.body, m.x, m.y, m.z, m.direction, m.hue, 0, clothes);
}

void LiveWorld::PlaceWorld(ViewRange& view) {
  // The view is shared, so a second player's entry must not place everything again.
  if (placed_) return;
  placed_ = true;
  for (const WorldItem& item : kItems)
    view.Place(WorldItemPacket(item, originX_ + item.dx, originY_ + item.dy), item.name);
  for (int dy = -2; dy <= 2; ++dy) {
    // The serial runs with dy, from 0x40001100 at -2 to 0x40001104 at 2.
    const WorldItem wall{0x40001100u + static_cast<uint32_t>(dy + 2), kWallGraphic, 1, 0, 0, 0, "a stone wall"};
    view.Place(WorldItemPacket(wall, originX_ + kWallX, originY_ + dy), wall.name);
  }
  for (std::size_t i = 0; i < mobiles_.size(); ++i) {
    const WorldMobile& m = mobiles_[i];
    // Captures the index and builds the packet when called, so a player who comes later sees the
    // mobile where it has walked to, not at its home.
    view.Place(m.serial, m.x, m.y, m.name, [this, i] { return std::vector<Packet>{Incoming(mobiles_[i])}; });
  }
}

void LiveWorld::SendWorld(Server& server, Connection& c, const PlayerState& p) {
  c.Queue(Packet{0x4F, 0});               // daylight
  c.Queue(Packet{0x5B, 12, 0, 0});        // noon
  // Names the same backpack serial that ItemScript fills, so opening the pack finds its contents.
  c.Queue(MobileIncoming(kTestPlayerSerial, kPlayerBody, p.x, p.y, p.z, p.facing, 0, items::kPackSerial));
  // The items and mobiles around the player, as far as it sees.
  PlaceWorld(server.View());
  server.View().Look(c, p.x, p.y);
  c.Queue(PlayerStatus(server.Settings().characterName));
  c.Queue(SkillList());
}

bool LiveWorld::Handle(Server& server, Connection& c, const Packet& packet) {
  if (players_.find(&c) == players_.end()) return false;
  switch (packet[0]) {
    case 0x34: {
      // The kind is at byte 5 and the serial at bytes 6 to 9. A packet too short for a kind counts
      // as 0, which gets no answer but is still handled.
      const uint8_t kind = packet.size() > 5 ? packet[5] : 0;
      const uint32_t serial = Get32(packet, 6);
      if (kind == 5) {
        c.Queue(SkillList());
      } else if (kind == 4) {
        if (serial == kTestPlayerSerial) c.Queue(PlayerStatus(server.Settings().characterName));
        for (const WorldMobile& m : mobiles_)
          if (m.serial == serial) c.Queue(MobileStatus(m));
      }
      return true;
    }
    case 0xD1:
      // The client's files are in (0xD0 came before): the logout may go on, unless the shard is
      // set to leave it pending.
      if (server.Settings().answerLogout) c.Queue(Packet{0xD1, 1});
      // After this the connection is unknown here: Handle refuses its packets, and Tick stands
      // still once the last player is gone.
      server.View().Leave(c);
      players_.erase(&c);
      return true;
    default:
      return false;
  }
}

void LiveWorld::StepMobiles(Server& server) {
  for (WorldMobile& m : mobiles_) {
    // The step count grows on a walk but not on a turn, so a full round takes twelve calls: eight
    // cells and four turns, ending where it began.
    const uint8_t d = kRound[m.step % 8];
    if (m.direction != d) {
      m.direction = d;  // turns first, then walks
    } else {
      m.x += kDX[d];
      m.y += kDY[d];
      ++m.step;
    }
    // Told to every player that sees it (and to those it comes to, or leaves).
    server.View().Move(m.serial, m.x, m.y, MobileMoving(m));
  }
}

void LiveWorld::Tick(Server& server, uint64_t nowMs) {
  if (!made_ || players_.empty()) return;
  // Zero means the clock has not started; the first tick with a player sets it.
  if (lastStepMs_ == 0) lastStepMs_ = nowMs;
  // At most one step per call, with no catching up: at 400 ms and a last step at 1000, a call at
  // 1399 waits, one at 1400 moves, and one as late as 2600 still moves once.
  if (nowMs - lastStepMs_ < server.Settings().mobileStepMs) return;
  lastStepMs_ = nowMs;
  StepMobiles(server);
}

}  // namespace testshard
