// The shard's view range against a client that keeps the world as the client does: what it is told
// comes into its world, and it drops an object as soon as the object lies out of its player's view
// range, or when the shard says the object is gone. Whatever the player and the mobiles do, the
// client must hold exactly the objects that lie within range of its player, where they are.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/shard_link.h"
#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/view_range.h"

namespace {

using testshard::Packet;
using testshard::PacketWriter;

constexpr int kDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kStartX = 1000, kStartY = 1000;

Packet Item(uint32_t serial, int x, int y) {
  return PacketWriter(0x1A, true).U32(serial).U16(0x0E75).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(0).Done();
}
Packet Incoming(uint32_t serial, int x, int y) {
  return PacketWriter(0x78, true).U32(serial).U16(400).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y))
      .U8(0).U8(0).U16(0).U8(0).U8(1).U32(0).Done();
}
Packet Moving(uint32_t serial, int x, int y) {
  return PacketWriter(0x77).U32(serial).U16(400).U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(y)).U8(0).U8(0)
      .U16(0).U8(0).U8(1).Done();
}

// The client's world: objects by serial with their cells, around its player.
class ClientWorld {
 public:
  void Take(const std::vector<Packet>& packets) {
    for (const Packet& p : packets) {
      uint32_t serial = 0;
      int x = 0, y = 0;
      if (p[0] == 0x1D) objects_.erase(static_cast<uint32_t>(p[1] << 24 | p[2] << 16 | p[3] << 8 | p[4]));
      // A move of a mobile it does not know makes one, as an incoming mobile does.
      else if (testshard::ObjectPlace(p, serial, x, y)) objects_[serial] = {x, y};
      DropOutOfRange();
    }
    DropOutOfRange();
  }
  void StandOn(int x, int y) {
    x_ = x, y_ = y;
    DropOutOfRange();
  }
  const std::map<uint32_t, std::pair<int, int>>& Objects() const { return objects_; }

 private:
  void DropOutOfRange() {
    for (auto it = objects_.begin(); it != objects_.end();)
      it = testshard::InViewRange(x_, y_, it->second.first, it->second.second) ? std::next(it) : objects_.erase(it);
  }
  int x_ = kStartX, y_ = kStartY;
  std::map<uint32_t, std::pair<int, int>> objects_;
};

// One case: the player's steps, and the mobile's steps at the same times (-1: stands).
struct Walk {
  const char* what;
  std::vector<int> player;
  std::vector<int> mobile;
};

std::vector<int> Repeat(int direction, int n) { return std::vector<int>(static_cast<std::size_t>(n), direction); }
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ViewRangeTest, TheClientHoldsWhatLiesInRangeWhereverThePlayerAndTheMobilesGo) {
  const std::vector<Walk> walks = {
      {"25 steps east and back", Then(Repeat(2, 25), Repeat(6, 25)), {}},
      {"over the border of the western items and back", Then(Repeat(2, 1), Repeat(6, 1)), {}},
      {"25 steps north-west and back", Then(Repeat(7, 25), Repeat(3, 25)), {}},
      {"the mobile walks out of range and back while the player stands", Repeat(-1, 16),
       Then(Repeat(2, 8), Repeat(6, 8))},
      {"the player walks away and the mobile follows", Repeat(6, 10), Repeat(6, 10)},
      {"the player and the mobile walk apart and back together", Then(Repeat(6, 6), Repeat(2, 6)),
       Then(Repeat(2, 6), Repeat(6, 6))},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.what);
    shardtest::ShardLink link;
    testshard::ViewRange view;
    // Items on the border of the range (18 and 19 cells away), far away and beside the player.
    const std::vector<std::pair<int, int>> items = {{-18, 0}, {-19, 0}, {18, 18}, {19, -3}, {30, 2}, {1, 1}, {0, -25}};
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int x = kStartX + items[i].first, y = kStartY + items[i].second;
      view.Place(Item(0x40000001u + static_cast<uint32_t>(i), x, y), "an item");
    }
    int mx = kStartX + 12, my = kStartY;
    constexpr uint32_t kMobile = 0x00000100u;
    view.Place(kMobile, mx, my, "a walker", [&] { return std::vector<Packet>{Incoming(kMobile, mx, my)}; });

    ClientWorld client;
    int px = kStartX, py = kStartY;
    view.Look(link.Shard(), px, py);
    client.Take(link.Sent());
    const std::size_t steps = std::max(walk.player.size(), walk.mobile.size());
    for (std::size_t step = 0; step <= steps; ++step) {
      // The client holds exactly what lies in range, where it lies.
      std::map<uint32_t, std::pair<int, int>> expected;
      for (std::size_t i = 0; i < items.size(); ++i) {
        const int x = kStartX + items[i].first, y = kStartY + items[i].second;
        if (testshard::InViewRange(px, py, x, y)) expected[0x40000001u + static_cast<uint32_t>(i)] = {x, y};
      }
      if (testshard::InViewRange(px, py, mx, my)) expected[kMobile] = {mx, my};
      ASSERT_EQ(client.Objects(), expected) << "after step " << step;
      if (step == steps) break;
      if (step < walk.player.size() && walk.player[step] >= 0) {
        px += kDX[walk.player[step]];
        py += kDY[walk.player[step]];
        client.StandOn(px, py);
        view.Look(link.Shard(), px, py);
      }
      if (step < walk.mobile.size() && walk.mobile[step] >= 0) {
        mx += kDX[walk.mobile[step]];
        my += kDY[walk.mobile[step]];
        view.Move(kMobile, mx, my, Moving(kMobile, mx, my));
      }
      client.Take(link.Sent());
    }
  }
}

TEST(ViewRangeTest, AnObjectIsToldOnceWhileItStaysInRangeAndItsNameIsKept) {
  shardtest::ShardLink link;
  testshard::ViewRange view;
  view.Look(link.Shard(), kStartX, kStartY);
  view.Place(Item(0x40000001u, kStartX + 2, kStartY), "a crate");
  EXPECT_EQ(shardtest::Ids(link.Sent()), std::vector<uint8_t>{0x1A}) << "placed in range: told at once";
  view.Look(link.Shard(), kStartX + 1, kStartY);
  EXPECT_TRUE(link.Sent().empty()) << "a step that keeps it in range tells nothing again";
  ASSERT_NE(view.NameOf(0x40000001u), nullptr);
  EXPECT_EQ(*view.NameOf(0x40000001u), "a crate");
  EXPECT_EQ(view.NameOf(0x40000002u), nullptr);

  // Picked up: out of the world, never told again, nameless.
  view.Remove(0x40000001u);
  view.Look(link.Shard(), kStartX + 30, kStartY);
  view.Look(link.Shard(), kStartX, kStartY);
  EXPECT_TRUE(link.Sent().empty());
  EXPECT_EQ(view.NameOf(0x40000001u), nullptr);

  // A player that left is told nothing more.
  view.Leave(link.Shard());
  view.Place(Item(0x40000003u, kStartX, kStartY), "a bag");
  EXPECT_TRUE(link.Sent().empty());
}

TEST(ViewRangeTest, WhereAWorldObjectPacketPutsItsObject) {
  struct Case {
    const char* what;
    Packet packet;
    bool placed;
    uint32_t serial;
    int x, y;
  };
  const std::vector<Case> cases = {
      {"an item", Item(0x40000010u, 1001, 1002), true, 0x40000010u, 1001, 1002},
      {"an item with an amount, a direction and a hue",
       PacketWriter(0x1A, true).U32(0xC0000011u).U16(3821).U16(5).U16(0x8000u | 1003).U16(0xC000u | 1004).U8(2).U8(0)
           .U16(33).U8(0).Done(),
       true, 0x40000011u, 1003, 1004},
      {"a mobile coming", Incoming(0x00000200u, 990, 1010), true, 0x00000200u, 990, 1010},
      {"a mobile moving", Moving(0x00000201u, 995, 1011), true, 0x00000201u, 995, 1011},
      {"a cut item", Packet{0x1A, 0, 9, 0x40, 0, 0, 1}, false, 0, 0, 0},
      {"speech", PacketWriter(0x1C, true).U32(1).U16(0).Done(), false, 0, 0, 0},
      {"nothing", Packet{}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    uint32_t serial = 0;
    int x = 0, y = 0;
    EXPECT_EQ(testshard::ObjectPlace(c.packet, serial, x, y), c.placed) << c.what;
    if (!c.placed) continue;
    EXPECT_EQ(serial, c.serial) << c.what;
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

}  // namespace
