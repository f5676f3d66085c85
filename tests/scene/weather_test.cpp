// Weather: the packets' rules from no weather and while it runs, particles growing one a step to
// what was asked, falling and starting again, fading by itself, lightning and thunder near the
// player, and particles that something else deleted.
#include "tests/scene/effects_fixture.h"

namespace {
using effecttest::EffectWorld;

class Weather : public EffectWorld {
 protected:
  static const WeatherManager::State& W() { return WeatherManager::Get(); }
  // Counts the particles by walking the gump list and comparing debug names, without asking the
  // manager. Comparing the result with particleCount shows a particle that has left one of the two
  // but not the other.
  static int LiveParticles() {
    int n = 0;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) n += std::string(g->debugName) == "weather particle";
    return n;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) WeatherManager::Update();
  }
};

TEST_F(Weather, FilterWeatherIgnoresThePackets) {
  Config().filterWeather = true;
  WeatherManager::HandleWeather(0, 70, 10);
  EXPECT_EQ(W().kind, WeatherManager::kNone);
  EXPECT_TRUE(said_.empty());
}

TEST_F(Weather, RainStartsWith23DropsAndGrowsOneAStep) {
  WeatherManager::HandleWeather(0, 70, 10);
  EXPECT_EQ(said_, std::vector<std::string>{"message It begins to rain."});
  EXPECT_EQ(W().kind, WeatherManager::kRain);
  // The level stays at 23 while wanted keeps the 70 that was asked for, and each Update adds one
  // drop, so ten steps give 23 + 10 = 33.
  EXPECT_EQ(W().level, 23);
  EXPECT_EQ(W().wanted, 70);
  EXPECT_EQ(W().particleCount, 23);
  EXPECT_EQ(LiveParticles(), 23);
  Steps(10);
  EXPECT_EQ(W().particleCount, 33);
  // From 33, the first 37 of these 60 steps reach 70. The other 23 show that growth stops at the
  // wanted number.
  Steps(60);
  EXPECT_EQ(W().particleCount, 70);
}

TEST_F(Weather, SnowIsCappedAt70Flakes) {
  WeatherManager::HandleWeather(2, 200, 0);
  EXPECT_EQ(said_, (std::vector<std::string>{"message It begins to snow.", "sound 22"}));
  // The 200 asked for are cut to 70, and all of them are there before the first Update, unlike the
  // rain, which starts with 23 and grows.
  EXPECT_EQ(W().kind, WeatherManager::kSnow);
  EXPECT_EQ(W().particleCount, 70);
  EXPECT_EQ(W().level, 70);
}

TEST_F(Weather, WithoutTheSnowflakeArtNoFlakesFall) {
  gumps_ = sampledata::IndexedFile(1);
  WeatherManager::HandleWeather(2, 20, 0);
  EXPECT_EQ(W().kind, WeatherManager::kSnow);
  EXPECT_EQ(W().particleCount, 0);
}

TEST_F(Weather, ASecondPacketTakesAwayTheDifferenceAtOnce) {
  WeatherManager::HandleWeather(0, 40, 10);
  // 40 - 23 = 17 steps bring the rain to its full 40 drops.
  Steps(17);
  ASSERT_EQ(W().particleCount, 40);
  // What goes at once is the old level less the new count, 23 - 10 = 13, not the difference from
  // the 40 drops on screen. That leaves 40 - 13 = 27, and 17 more steps take it down to 10.
  WeatherManager::HandleWeather(0, 10, 10);
  EXPECT_EQ(W().particleCount, 27) << "level 23 - count 10 at once";
  EXPECT_EQ(W().level, 10);
  Steps(17);
  EXPECT_EQ(W().particleCount, 10) << "then one a step down to 10";
}

TEST_F(Weather, RemovingMoreThanThereAreRemovesThoseThereAre) {
  WeatherManager::HandleWeather(1, 5, 10);  // a storm: level 5, five drops
  ASSERT_EQ(W().particleCount, 5);
  WeatherManager::HandleWeather(0xFF, 0, 0);
  EXPECT_EQ(W().kind, WeatherManager::kNone);
  EXPECT_EQ(W().particleCount, 0);
  EXPECT_EQ(LiveParticles(), 0);
  WeatherManager::HandleWeather(0, 30, 0);
  EXPECT_EQ(said_.back(), "message It begins to rain.") << "after a stop the rain begins again";
}

TEST_F(Weather, StormsThunderAndStrikeNearThePlayer) {
  CPlayerMobile* player = MakePlayer(worldtest::Mob(1), 1200, 800, 7);
  WeatherManager::HandleWeather(3, 0, 0);
  ASSERT_EQ(said_.size(), 2u);
  EXPECT_EQ(said_[0], "message A storm is brewing.");
  // rfind with position 0 matches only at the start, so this checks the sound's number and leaves
  // the place after "at" open.
  EXPECT_EQ(said_[1].rfind("sound 40 at ", 0), 0u);
  EXPECT_EQ(W().kind, WeatherManager::kNone) << "a brewing storm changes nothing else";
  said_.clear();
  // A strike needs weather that is already running, so rain is started first. Its messages are
  // cleared so that the thunder is the only sound counted below.
  WeatherManager::HandleWeather(0, 10, 0);
  said_.clear();
  WeatherManager::HandleWeather(3, 0, 0);
  CMissileGump* bolt = OnlyEffect();
  ASSERT_NE(bolt, nullptr);
  EXPECT_TRUE(bolt->randomFrames);
  EXPECT_LE(std::abs(bolt->target.x - 1200), 8);
  EXPECT_LE(std::abs(bolt->target.y - 800), 8);
  EXPECT_EQ(bolt->target.z, 7);
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0].rfind("sound 41 at ", 0), 0u);
  player->Release();
}

TEST_F(Weather, AStormWhileWeatherRunsAddsSnowflakes) {
  WeatherManager::HandleWeather(0, 10, 0);  // rain, level 23
  WeatherManager::HandleWeather(1, 30, 0);
  int flakes = 0;
  // Slots may be null. A raindrop has a dx of 16, so a particle with another dx is counted as a
  // flake.
  for (const WeatherParticleGump* p : W().particles)
    if (p) flakes += p->dx != 16;
  EXPECT_EQ(flakes, 7) << "30 - 23 snowflakes in the rain";
}

TEST_F(Weather, RaindropsFallAndStartAgain) {
  WeatherManager::HandleWeather(0, 23, 0);
  WeatherParticleGump* p = W().particles[0];
  ASSERT_NE(p, nullptr);
  // Known values replace the drop's own start, so that one step can be worked out: x 300 - 16 =
  // 284, y 100 + 16 = 116, life 5 - 1 = 4.
  p->x = 300;
  p->y = 100;
  p->life = 5;
  Steps(1);
  EXPECT_EQ(p->x, 284);
  EXPECT_EQ(p->y, 116);
  EXPECT_EQ(p->life, 4);
  // The next step would take x to 10 - 16 = -6, past the left edge, which makes the drop start
  // again.
  p->x = 10;
  Steps(1);
  EXPECT_GE(p->life, 10) << "off the screen's left: a new place and life";
  EXPECT_LE(p->life, 19);
  const int x = p->x, y = p->y;
  WeatherManager::Scroll(-22, 44);
  EXPECT_EQ(p->x, x - 22) << "the drops move with the world";
  EXPECT_EQ(p->y, y + 44);
}

TEST_F(Weather, TheWeatherFadesByItself) {
  WeatherManager::HandleWeather(0, 23, 0);
  // Every 361 steps take 2 off the level: 23 becomes 21, ten more rounds leave 1, and the round
  // after that ends the weather.
  Steps(361);
  EXPECT_EQ(W().level, 21);
  Steps(361 * 10);
  EXPECT_EQ(W().level, 1);
  Steps(361);
  EXPECT_EQ(W().kind, WeatherManager::kNone);
  Steps(1);
  EXPECT_EQ(LiveParticles(), 0);
}

TEST_F(Weather, AParticleDeletedByClosingEverythingGivesUpItsSlot) {
  WeatherManager::HandleWeather(0, 23, 0);
  // This deletes the gumps without going through the manager. The slots must become null, or the
  // next Update would follow pointers to deleted particles.
  CGumpManager::CloseAllGumps();
  EXPECT_EQ(W().particleCount, 0);
  for (const WeatherParticleGump* p : W().particles) EXPECT_EQ(p, nullptr);
  Steps(3);
  EXPECT_EQ(W().particleCount, 3) << "the rain goes on with new drops";
  WeatherManager::Clear();
  EXPECT_EQ(LiveParticles(), 0);
  EXPECT_EQ(W().kind, WeatherManager::kNone);
}

TEST_F(Weather, ParticlesNeverTakeTheMouseNorCloseWithTheWindows) {
  WeatherManager::HandleWeather(0, 23, 0);
  WeatherParticleGump* p = W().particles[0];
  EXPECT_EQ(p->HitTest(1, 1), 0);
  CGumpManager::CloseDisposableGumps();
  EXPECT_EQ(LiveParticles(), 23);
  EXPECT_EQ(p->CurrentBitmap()->pixels[0], kRaindropPicture[0]);
}

}  // namespace
