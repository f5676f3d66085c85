// Graphical effects with a seeded random generator: the frames and lives of bursts and bolts, the
// flights to places and to mobiles (re-aimed when the mobile walks, exploding where it was last
// seen), effects on a mobile, the view's scroll, the close-all commands and the map change, and a
// golden frame of a turned, hued, blended missile in flight.
#include <cmath>
#include <set>

#include "scene/effect_factories.h"
#include "scene/world_redraw.h"
#include "tests/scene/effects_fixture.h"

namespace {
using effecttest::EffectWorld;
namespace effect_art = sampledata::effect_art;

class GraphicEffects : public EffectWorld {
 protected:
  static constexpr TilePoint kHere{1000, 1000, 0};
  CMissileGump* Burst(uint32_t graphic, uint8_t speed, uint8_t duration, bool reverse = false, bool pingPong = false) {
    auto* e = new CMissileGump(kHere, EffectLook{graphic, 0, 0}, BurstTiming{speed, duration, reverse, pingPong});
    e->AddGump(nullptr, 1);
    return e;
  }
  // The graphic shown before the first tick and after each tick while the effect lives.
  static std::vector<uint32_t> Frames(CMissileGump* e, int ticks) {
    std::vector<uint32_t> shown{e->drawnGraphic};
    for (int i = 0; i < ticks && IsLiveObject(e); ++i) {
      Tick();
      if (IsLiveObject(e)) shown.push_back(e->drawnGraphic);
    }
    return shown;
  }
  // How many ticks the effect lives.
  static int Life(CMissileGump* e, int limit = 1000) {
    int n = 0;
    while (IsLiveObject(e) && n < limit) {
      Tick();
      ++n;
    }
    return n;
  }
  EffectRequest Flight(const TilePoint& from, const TilePoint& to, uint8_t speed, bool fixed, bool explode) {
    EffectRequest r;
    r.kind = effect_kind::kMoving;
    r.graphic = effect_art::kMissile;
    r.sourcePlace = from;
    r.targetPlace = to;
    r.speed = speed;
    r.fixedDirection = fixed;
    r.explode = explode;
    return r;
  }
};

TEST_F(GraphicEffects, BurstsStepTheirFramesAsTheirRangeAndTimingSay) {
  const uint32_t G = effect_art::kQualityFramed;  // four frames by its quality byte
  const uint32_t M = effect_art::kMissile;        // one frame
  const uint32_t L = effect_art::kLoopingBurst;   // six frames by animation data, interval 2
  struct Case {
    const char* what;
    uint32_t graphic;
    uint8_t speed;
    bool reverse, pingPong;
    int ticks;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      {"forwards, wrapping", G, 10, false, false, 6, {G, G + 1, G + 2, G + 3, G, G + 1, G + 2}},
      {"ping-pong bounces for ever", G, 10, false, true, 8, {G, G + 1, G + 2, G + 3, G + 2, G + 1, G, G + 1, G + 2}},
      {"backwards, wrapping", G, 10, true, false, 5, {G, G + 3, G + 2, G + 1, G, G + 3}},
      {"backwards ping-pong", G, 10, true, true, 4, {G, G + 1, G + 2, G + 3, G + 2}},
      {"speed 0: a change every 11 ticks", G, 0, false, false, 12,
       {G, G, G, G, G, G, G, G, G, G, G, G + 1, G + 1}},
      {"one frame with ping-pong stays on it", M, 10, false, true, 4, {M, M, M, M, M}},
      {"a tile of no frames shows its graphic", sampledata::tile::kWall, 10, true, true, 3,
       {sampledata::tile::kWall, sampledata::tile::kWall, sampledata::tile::kWall, sampledata::tile::kWall}},
      {"animation data: start delay 1, then every 2", L, 10, false, false, 7,
       {L, L + 1, L + 1, L + 2, L + 2, L + 3, L + 3, L + 4}},
  };
  for (const Case& c : cases) {
    CMissileGump* e = Burst(c.graphic, c.speed, 200, c.reverse, c.pingPong);
    EXPECT_EQ(Frames(e, c.ticks), c.want) << c.what;
    delete e;
  }
}

TEST_F(GraphicEffects, BurstsAndBoltsLiveTheirTicks) {
  EXPECT_EQ(Life(Burst(effect_art::kQualityFramed, 10, 0)), 256) << "duration 0 counts down from 256";
  EXPECT_EQ(Life(Burst(effect_art::kQualityFramed, 10, 1)), 1);
  EXPECT_EQ(Life(Burst(effect_art::kQualityFramed, 3, 9)), 9);
  CMissileGump* bolt = CMissileGump::LightningAt(kHere);
  bolt->AddGump(nullptr, 1);
  ASSERT_NE(bolt->drawPart, nullptr);
  std::vector<uint32_t> frames = Frames(bolt, 10);
  EXPECT_EQ(frames.size(), 6u) << "a bolt lives 6 ticks";
  std::set<uint32_t> distinct(frames.begin(), frames.end());
  EXPECT_GT(distinct.size(), 2u) << "a random frame every tick";
  for (uint32_t f : frames) {
    EXPECT_GE(f, 20000u);
    EXPECT_LE(f, 20009u);
  }
  EXPECT_TRUE(LiveEffects().empty());
}

TEST_F(GraphicEffects, AShortFlightLivesOneTickAndExplodesAtItsTarget) {
  // 20 pixels apart (5 steps of height) at speed 10: no step of 30 fits.
  EffectRequest r = Flight({1000, 1000, 0}, {1000, 1000, 5}, 10, false, true);
  r.hue = 33;
  r.blendLevel = 2;
  NewHuedEffect(r, nullptr, nullptr);
  CMissileGump* flight = OnlyEffect();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->ticksLeft, 1);
  // No step of 30 fits: its one tick moves it nowhere, on the screen or over the tiles.
  EXPECT_EQ(flight->stepX, 0.0);
  EXPECT_EQ(flight->stepY, 0.0);
  ASSERT_NE(flight->drawPart, nullptr);
  EXPECT_EQ(flight->drawPart->stepX, 0.0);
  EXPECT_EQ(flight->drawPart->stepY, 0.0);
  EXPECT_EQ(flight->drawPart->stepZ, 0.0);
  Tick();
  ASSERT_FALSE(IsLiveObject(flight));
  CMissileGump* burst = OnlyEffect();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->firstGraphic, effect_art::kExplosionAtPlace);
  EXPECT_TRUE(burst->stationary);
  EXPECT_EQ(burst->target.z, 5);
  EXPECT_EQ(burst->hue, 33u) << "the explosion keeps the hue and blend";
  EXPECT_EQ(burst->blendLevel, 2u);
  EXPECT_EQ(Life(burst), 13);
}

TEST_F(GraphicEffects, AFlightToAPlaceArrivesAfterItsSteps) {
  NewGraphicEffect(Flight({1000, 1000, 0}, {1006, 1000, 0}, 2, true, false), nullptr, nullptr);
  CMissileGump* e = OnlyEffect();
  ASSERT_NE(e, nullptr);
  // 6 cells east: 132 by 132 pixels, 186 apart; steps of 2 * 2 + 10 = 14 give 13 ticks of flight.
  EXPECT_EQ(e->ticksLeft, 14);
  EXPECT_EQ(e->angle, 0) << "a fixed direction never turns";
  const int32_t startX = e->x;
  Tick(7);
  ASSERT_TRUE(IsLiveObject(e));
  EXPECT_NEAR(e->x - startX, 7 * 132.0 / 13, 1.0);
  EXPECT_GE(e->drawPart->locX, 1003);
  EXPECT_EQ(Life(e), 7);
  EXPECT_TRUE(LiveEffects().empty()) << "no explosion was asked for";
}

// A flight's counts are whole numbers: a long flight lives all its steps and arrives, and a fast
// one toward a mobile keeps its speed.
TEST_F(GraphicEffects, LongFlightsArriveAndFastFlightsMove) {
  // 60 cells east and 60 north: 2640 pixels across, 0 down; steps of 10 make 264 ticks of flight.
  NewGraphicEffect(Flight({1000, 1000, 0}, {1060, 940, 0}, 0, true, false), nullptr, nullptr);
  CMissileGump* far = OnlyEffect();
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->ticksLeft, 265);
  Tick(263);
  ASSERT_TRUE(IsLiveObject(far)) << "it lives all its steps";
  EXPECT_NEAR(far->drawPart->exactX, 1060 - 60.0 / 264, 1e-6);
  EXPECT_EQ(Life(far), 2);

  CMobile* target = MakeMobile(worldtest::Mob(5), 1010, 1000);
  ASSERT_NE(target, nullptr);
  NewGraphicEffect(Flight({1000, 1000, 0}, {}, 125, false, false), nullptr, target);
  CMissileGump* fast = OnlyEffect();
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->speedFactor, 256);
  EXPECT_NEAR(std::sqrt(fast->stepX * fast->stepX + fast->stepY * fast->stepY), 256.0, 1e-9);
}

TEST_F(GraphicEffects, AFlightFollowsAWalkingMobileAndExplodesWhereItWasLastSeen) {
  CMobile* target = MakeMobile(worldtest::Mob(5), 1008, 1000);
  ASSERT_NE(target, nullptr);
  EffectRequest r = Flight({1000, 1000, 0}, {}, 0, false, true);
  NewGraphicEffect(r, nullptr, target);
  CMissileGump* e = OnlyEffect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->targetObject, target);
  EXPECT_EQ(e->speedFactor, 6);
  const uint8_t aimedEast = e->angle;
  Tick(2);
  // The mobile walks south-west: the flight turns toward its new tile.
  target->MoveTo(1004, 1006, 3);
  Tick();
  ASSERT_TRUE(IsLiveObject(e));
  EXPECT_EQ(e->target.x, 1004);
  EXPECT_EQ(e->target.y, 1006);
  EXPECT_NE(e->angle, aimedEast);
  const double speed = std::sqrt(e->stepX * e->stepX + e->stepY * e->stepY);
  EXPECT_NEAR(speed, 6.0, 1e-9);
  const int life = Life(e);
  EXPECT_GT(life, 5);
  CMissileGump* burst = OnlyEffect();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->firstGraphic, effect_art::kExplosionAtObject);
  EXPECT_EQ(burst->target.x, 1004);
  EXPECT_EQ(burst->target.y, 1006);
  EXPECT_EQ(burst->target.z, 4) << "one step above the mobile's last height";
}

TEST_F(GraphicEffects, AFlightToAMobileAtItsOwnPlaceNeverDivides) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  NewGraphicEffect(Flight({}, {}, 10, false, true), m, m);
  CMissileGump* e = OnlyEffect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->stepX, 0.0);
  EXPECT_FALSE(std::isnan(e->drawPart->stepX));
  m->MoveTo(1000, 1000, 0);
  Tick();
  EXPECT_FALSE(IsLiveObject(e)) << "it is there at once";
}

TEST_F(GraphicEffects, AFlightStraightDownTheScreenStillWalksTheGrid) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1005, 1005);
  NewGraphicEffect(Flight({1000, 1000, 0}, {}, 0, false, false), nullptr, m);
  CMissileGump* e = OnlyEffect();
  ASSERT_NE(e, nullptr);
  std::set<std::pair<int, int>> cells;
  while (IsLiveObject(e)) {
    cells.insert({e->drawPart->locX, e->drawPart->locY});
    Tick();
  }
  EXPECT_GE(cells.size(), 4u) << "the draw part went through the cells between";
}

TEST_F(GraphicEffects, EffectsOnAMobileAreItsChainAndGoWithIt) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  EffectRequest r;
  r.kind = effect_kind::kOnMobile;
  r.graphic = effect_art::kLoopingBurst;
  r.speed = 10;
  r.duration = 30;
  NewGraphicEffect(r, m, nullptr);
  NewGraphicEffect(r, m, nullptr);
  NewGraphicEffect(r, nullptr, nullptr);  // no mobile: nothing
  ASSERT_EQ(LiveEffects().size(), 2u);
  ASSERT_NE(m->effects, nullptr);
  CMissileGump* first = m->effects;
  CMissileGump* second = first->attachedNext;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->drawPart, nullptr);
  EXPECT_TRUE(first->IsAttached());
  delete first;
  EXPECT_EQ(m->effects, second) << "a deleted effect leaves the chain";
  // A flight to the mobile and its remaining effect go when the mobile does.
  NewGraphicEffect(Flight({990, 990, 0}, {}, 0, false, true), nullptr, m);
  EXPECT_EQ(LiveEffects().size(), 2u);
  m->Release();
  EXPECT_TRUE(LiveEffects().empty());
  ExpectWorldConsistent("after the mobile went");
}

TEST_F(GraphicEffects, KindsWithoutTheirMobileAndUnknownKindsMakeNothing) {
  for (uint8_t kind : {uint8_t{1}, uint8_t{3}, uint8_t{4}, uint8_t{200}}) {
    EffectRequest r;
    r.kind = kind;
    r.graphic = effect_art::kMissile;
    NewGraphicEffect(r, nullptr, nullptr);
    NewHuedEffect(r, nullptr, nullptr);
  }
  EXPECT_TRUE(LiveEffects().empty());
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  EffectRequest bolt;
  bolt.kind = effect_kind::kLightning;
  NewHuedEffect(bolt, m, nullptr);
  ASSERT_NE(OnlyEffect(), nullptr);
  EXPECT_TRUE(OnlyEffect()->randomFrames);
}

TEST_F(GraphicEffects, TheViewsScrollMovesEveryEffectWithTheWorld) {
  NewGraphicEffect(Flight({1000, 1000, 0}, {1010, 1000, 0}, 0, false, false), nullptr, nullptr);
  CMissileGump* e = OnlyEffect();
  const int32_t x = e->x, y = e->y, tx = e->targetScreenX, ty = e->targetScreenY;
  const double ex = e->exactX, ey = e->exactY;
  CGumpManager::ShiftMissileGumps(-22, 44);
  EXPECT_EQ(e->x, x - 22);
  EXPECT_EQ(e->y, y + 44);
  EXPECT_EQ(e->targetScreenX, tx - 22);
  EXPECT_EQ(e->targetScreenY, ty + 44);
  EXPECT_EQ(e->exactX, ex - 22);
  EXPECT_EQ(e->exactY, ey + 44);
}

TEST_F(GraphicEffects, CloseAllLeavesEffectsAndAMapChangeEndsThem) {
  Burst(effect_art::kQualityFramed, 10, 50);
  NewGraphicEffect(Flight({1000, 1000, 0}, {1010, 1000, 0}, 0, false, false), nullptr, nullptr);
  EXPECT_EQ(CGumpManager::GetGumpAt(320, 240), nullptr) << "an effect never takes the mouse";
  CGumpManager::CloseDisposableGumps();
  EXPECT_EQ(LiveEffects().size(), 2u);
  CGumpManager::CloseMissileGumps();
  EXPECT_TRUE(LiveEffects().empty());
}

TEST_F(GraphicEffects, ABurstRefilesItsDrawPartOnlyWhenItsFrameChanges) {
  CMissileGump* e = Burst(effect_art::kQualityFramed, 0, 50);  // a change every 11 ticks
  dirty_rects::ResetForTests();
  Tick(5);
  EXPECT_EQ(TheDirtyRectList().count, 0);
  Tick(6);
  EXPECT_GT(TheDirtyRectList().count, 0);
  delete e;
}

// A golden frame: a hued, blended missile turned toward its flight over a patterned ground.
TEST_F(GraphicEffects, ATurnedHuedBlendedMissileInFlightMatchesItsGoldenFrame) {
  const ScreenRect frame = DrawFlightScene();
  ExpectGolden("effect_in_flight", frame);
}

}  // namespace
