// Every figure the test shard sends can be drawn from the sample in every state the client can put
// it in. The cast is what the shard itself sends a player entering its world and watching its whole
// show (bodies, worn items, the animations it asks for); the states are the client's own: standing,
// walking and running in peace and war in every facing, the idle actions its own idle rule picks,
// both deaths and the corpse, and the server's animations with every round they play. For each, the
// client's own frame lookup must find a frame of the body and of each worn item it draws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/anim_select.h"
#include "scene/figure_rules.h"
#include "tests/scene/world_draw_fixture.h"
#include "tests/support/shard_link.h"
#include "tools/testshard/lib/shard.h"
#include "world/mobile.h"

namespace rendertest {
namespace {

struct Animation {
  int action = 0, frames = 0, repeats = 1, reverse = 0, bounce = 0;
};
struct CastMember {
  uint16_t body = 0;
  std::map<int, uint16_t> worn;  // layer -> item graphic
  std::vector<Animation> animations;
};

uint32_t U32(const testshard::Packet& p, std::size_t at) {
  return at + 4 <= p.size() ? static_cast<uint32_t>(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]) : 0;
}
uint16_t U16(const testshard::Packet& p, std::size_t at) {
  return at + 2 <= p.size() ? static_cast<uint16_t>(p[at] << 8 | p[at + 1]) : 0;
}

// What the shard sends a player who enters its world and watches every part of its show, read as
// the client reads it: the mobiles by serial with their bodies, worn items and animations.
std::map<uint32_t, CastMember> TheShardsCast() {
  shardtest::ShardLink link;
  testshard::Server shard;
  shard.World().Enter(shard, link.Shard());
  shard.EnteredWorld(link.Shard());
  for (const std::string& word : testshard::ShowRequests()) shard.Show().Request(word);
  shard.World().StepMobiles(shard);
  std::map<uint32_t, CastMember> cast;
  for (const testshard::Packet& p : link.Sent()) {
    switch (p[0]) {
      case 0x1B: cast[U32(p, 1)].body = U16(p, 9); break;
      case 0x77: cast[U32(p, 1)].body = U16(p, 5); break;
      case 0x78: {
        CastMember& m = cast[U32(p, 3)];
        m.body = U16(p, 7);
        for (std::size_t at = 19; U32(p, at) != 0 && at + 7 <= p.size();) {
          const uint16_t graphic = U16(p, at + 4);
          m.worn[p[at + 6]] = graphic & 0x7FFF;
          at += (graphic & 0x8000) ? 9 : 7;
        }
        break;
      }
      case 0x2E:
        if ((U32(p, 9) & 0x40000000u) == 0) cast[U32(p, 9)].worn[p[8]] = U16(p, 5);
        break;
      case 0x6E:
        cast[U32(p, 1)].animations.push_back({U16(p, 5), U16(p, 7), U16(p, 9), p[11], p[12]});
        break;
      default: break;
    }
  }
  return cast;
}

class SampleFiguresTest : public WorldDrawTest {
 protected:
  // Whether the body and every worn item the figure draws have a frame in this state; what is
  // missing goes to `missing`.
  void ExpectFrames(const CMobile& m, FigureState state, const std::string& what) {
    const auto check = [&](int anim, const std::string& part) {
      if (!MobileFrame(anim, state).Found())
        missing_.insert(what + ": " + part + " " + std::to_string(anim) + " has no frame (facing " +
                        std::to_string(state.direction & 7) + ")");
    };
    check(MobileBodyId(m), "body");
    const uint8_t* order = EquipmentLayerOrder(m.direction);
    for (int pos = 1; pos < kLayerOrderLength; ++pos) {
      const CDynamicObj* item = order[pos] == kNeverDrawnLayer ? nullptr : m.Equipment(order[pos]);
      if (item && IsWornAnimId(ItemAnimationId(item->drawGraphic)))
        check(ItemAnimationId(item->drawGraphic), "worn item on layer " + std::to_string(order[pos]));
    }
  }
  // Every frame and round of the action the mobile plays now, in every facing.
  void ExpectActionFrames(CMobile& m, const std::string& what) {
    ASSERT_TRUE(m.animating) << what;
    const std::string action = what + ", action " + std::to_string(m.animAction);
    for (int facing = 0; facing < 8; ++facing)
      for (int round = 0; round < std::max<int>(m.animRepeatCount, 1); ++round)
        for (int frame = 0; frame < m.animFrameCount; ++frame) {
          m.direction = static_cast<uint8_t>(facing);
          m.animFrame = static_cast<uint16_t>(frame);
          m.animRepeatCounter = static_cast<int16_t>(round);
          ExpectFrames(m, FigureStateOf(m), action + " round " + std::to_string(round) + " frame " + std::to_string(frame));
        }
    m.StopAnimation();
  }
  CMobile* Dressed(uint32_t serial, const CastMember& c) {
    CMobile* m = PlaceMobile(serial, c.body, 1000, 1000, 0, 0);
    uint32_t item = 0x40100000u + (serial & 0xFFFF) * 32;
    for (const auto& [layer, graphic] : c.worn) Wear(m, item++, graphic, layer);
    return m;
  }

  std::set<std::string> missing_;
};

TEST_F(SampleFiguresTest, EveryFigureOfTheShardHasAFrameInEveryStateTheClientShows) {
  const std::map<uint32_t, CastMember> cast = TheShardsCast();
  std::set<uint16_t> bodies;
  for (const auto& [serial, c] : cast) bodies.insert(c.body);
  EXPECT_TRUE(bodies.count(400) && bodies.count(401) && bodies.count(217)) << "the people and the dog";

  uint32_t next = 0x00010000u;
  for (const auto& [serial, c] : cast) {
    const std::string who = "body " + std::to_string(c.body);
    CMobile* m = Dressed(next++, c);
    // Standing, walking and running, in peace and in war, through every frame of the cycle.
    for (int standing = 0; standing < 2; ++standing)
      for (int running = 0; running < 2; ++running)
        for (int war = 0; war < 2; ++war)
          for (int facing = 0; facing < 8; ++facing)
            for (int counter = 0; counter < 20; ++counter) {
              m->standing = standing, m->running = running, m->warMode = war;
              m->direction = static_cast<uint8_t>(facing);
              FigureState s = FigureStateOf(*m);
              s.counter = counter;
              ExpectFrames(*m, s, who + (standing ? " standing" : running ? " running" : " walking") +
                                      (war ? " in war mode" : ""));
            }
    m->standing = 0, m->running = 0, m->warMode = 0;

    // The idle actions the client's own rule picks for it, after a long wait.
    std::set<int> idles;
    for (int tries = 0; tries < 20000 && idles.size() < 2; ++tries) {
      m->lastMoveTime = now_ - 20000;
      PlayIdleAnimation(*m);
      if (!m->animating) continue;
      idles.insert(m->animAction);
      ExpectActionFrames(*m, who + " idle");
    }
    EXPECT_EQ(idles.size(), 2u) << who << ": both idle actions were tried";

    // The animations the shard asks of it.
    for (const Animation& a : c.animations) {
      m->Animate(a.action, a.frames, 0, a.repeats, a.reverse, a.bounce);
      ExpectActionFrames(*m, who + " animated by the shard");
    }

    // Both deaths, and the corpse each leaves.
    for (int flag = 0; flag < 2; ++flag) {
      CMobile* dying = Dressed(next++, c);
      dying->Die(0, flag);
      ExpectActionFrames(*dying, who + " dying");
      for (int direction : {0, 0x80}) {
        std::vector<int> anims{c.body};
        for (const auto& [layer, graphic] : c.worn)
          if (layer != kNeverDrawnLayer && IsWornAnimId(ItemAnimationId(graphic))) anims.push_back(ItemAnimationId(graphic));
        for (int anim : anims)
          if (!CorpseFrame(anim, direction).Found())
            missing_.insert(who + ": no corpse frame of " + std::to_string(anim) + " for direction byte " +
                            std::to_string(direction));
      }
    }
  }
  for (const std::string& m : missing_) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace rendertest
