/*
 * Runs the weather from one static state. HandleWeather turns a packet into a kind, a wanted count
 * and a level; Update then brings the number of live particles towards the wanted count by one a
 * step, advances the fade and event counters and moves the particles. The slots hold raw pointers
 * to gumps: whoever deletes one, its destructor calls ParticleGone, which empties the slot and
 * lowers the count, so the code here deletes particles without touching the array. The state may
 * be overwritten only after RemoveAllParticles.
 */
#include "scene/weather_manager.h"

#include <algorithm>

#include "core/config.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "render/graphic_manager.h"
#include "render/gump_art.h"
#include "scene/effect_outputs.h"
#include "scene/missile_gump.h"
#include "world/mobile.h"
#include "world/player_object.h"

const uint16_t kRaindropPicture[9] = {0x01A5, 0x001E, 0x001E, 0x01A5, 0x001E, 0x01A5, 0x001E, 0x001E, 0x01A5};
const uint16_t kSnowflakePicture[9] = {0x001E, 0x7FFF, 0x001E, 0x7FFF, 0x7FFF, 0x7FFF, 0x001E, 0x7FFF, 0x001E};

namespace {

// As many as there are slots, and small enough for the int8_t fields that hold a clamped count.
constexpr int kMaxWanted = 70;
constexpr int kFadeSteps = 361;
// Compared with > after the increment, so a roll comes on the 91st step, not the 90th.
constexpr int kEventSteps = 90;
constexpr uint32_t kSnowflakeArt = 6001;
constexpr uint32_t kSnowflakeRedrawArt = 6000;

WeatherManager::State& W() {
  static WeatherManager::State s;
  return s;
}

int FreeSlot() {
  for (int i = 0; i < kWeatherSlots; ++i)
    if (!W().particles[i]) return i;
  return -1;
}

// The slot must be one that FreeSlot returned: overwriting a live pointer would hide that particle
// from ParticleGone, and the count would stay too high.
void AddParticle(int slot, WeatherParticleGump* p) {
  W().particles[slot] = p;
  ++W().particleCount;
  p->AddGump(nullptr);
}

void NewRaindrop() {
  if (W().level >= 71) return;
  const int slot = FreeSlot();
  if (slot < 0) return;
  const int x = RandomInt(GetScreenWidth()), y = RandomInt(GetScreenHeight());
  auto* p = new WeatherParticleGump(x, y, kRaindropPicture);
  p->dx = 16;
  p->dy = 16;
  p->life = 10 + RandomInt(10);
  AddParticle(slot, p);
}

bool SnowflakeArtExists() {
  int32_t w = 0, h = 0;
  GetGumpSize(kSnowflakeArt, w, h);
  return w > 0 && h > 0;
}

void NewSnowflake() {
  if (W().level >= 71) return;
  const int slot = FreeSlot();
  if (slot < 0 || !SnowflakeArtExists()) return;
  const int x = RandomInt(GetScreenWidth()), y = RandomInt(GetScreenHeight());
  auto* p = new WeatherParticleGump(x, y, kSnowflakePicture);
  p->dx = 2 + RandomInt(4);
  p->dy = 2 + RandomInt(4);
  p->life = 40 + RandomInt(40);
  AddParticle(slot, p);
}

// The first particle goes (its destructor frees its slot); false when there is none.
bool RemoveOneParticle() {
  for (WeatherParticleGump* p : W().particles)
    if (p) {
      // The destructor empties this slot while the loop is still on it; returning at once keeps
      // the deleted pointer from being used.
      delete p;
      return true;
    }
  return false;
}

// Stops early when no particle is left; zero or a negative n removes nothing.
void RemoveParticles(int n) {
  while (n-- > 0 && RemoveOneParticle()) {
  }
}

void RemoveAllParticles() {
  RemoveParticles(kWeatherSlots);
  W().particleCount = 0;
}

// Lightning and thunder strike near the player, where they can be seen and heard.
bool StormPlace(TilePoint& at) {
  const CPlayerMobile* player = ThePlayer();
  // Without a player `at` stays unset, so the callers must make neither sound nor bolt.
  if (!player) return false;
  at = TilePoint{player->locX + RandomInt(17) - 8, player->locY + RandomInt(17) - 8, player->z};
  return true;
}

void PlayAt(int soundId, const TilePoint& at) {
  EffectOutput().playSoundAt(soundId, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y),
                             static_cast<int16_t>(at.z));
}

void Thunder() {
  TilePoint at;
  if (StormPlace(at)) PlayAt(40, at);
}

void Lightning() {
  TilePoint at;
  if (!StormPlace(at)) return;
  CMissileGump::LightningAt(at)->AddGump(nullptr, 1);
  PlayAt(41, at);
}

void Wind() {
  TilePoint at;
  if (StormPlace(at)) PlayAt(20 + RandomInt(3), at);
}

void RandomEvent() {
  if (W().kind != WeatherManager::kRain) return;
  // A roll below 20 strikes lightning, 91 or more only thunders, and 20 to 90 does nothing.
  const int r = RandomInt(100);
  if (r < 20)
    Lightning();
  else if (r >= 91)
    Thunder();
}

// The wind while it snows, once per particle and step.
void StepGust() {
  WeatherManager::Gust& g = W().gust;
  if (W().kind != WeatherManager::kSnow) {
    // StepParticle subtracts the strength for rain too, so it has to be zero whenever it does not
    // snow.
    g.strength = g.step = 0;
    return;
  }
  if (RandomInt(25000) == 10) {
    // The roll does not look at `active`, so a new gust can replace one still blowing.
    g = WeatherManager::Gust{1, 0, 2, RandomInt(10), 15000 + RandomInt(500), 0};
    Wind();
  }
  if (!g.active) {
    g.strength = g.step = 0;
    return;
  }
  // Time counts calls, not world steps: with 70 snowflakes a gust of length 15000 lasts about 215
  // steps.
  ++g.time;
  // Rises by 2 every 100 calls up to the limit, then falls after half the length: with limit 7 it
  // goes 2, 4, 6, 7 and later 5, 3, 1, 0. The clamp stops it at both ends.
  if (g.time % 100 == 0) g.strength = std::clamp(g.strength + g.step, 0, g.limit);
  if (g.time > g.length / 2 && g.step > 0) g.step = -g.step;
  if (g.time > g.length) {
    g.active = 0;
    g.time = 0;
    g.length = 0;
  }
}

// Reuses the gump instead of deleting it, so the slot and the particle count stay as they are
// while Update walks the slots.
void RestartParticle(WeatherParticleGump* p) {
  const bool snow = W().kind == WeatherManager::kSnow;
  // Snowflakes get a new speed because StepParticle may have altered dx; raindrops keep the one
  // they were made with.
  if (snow) {
    p->dx = 2 + RandomInt(4);
    p->dy = 2 + RandomInt(4);
  }
  p->x = RandomInt(GetScreenWidth());
  p->y = RandomInt(GetScreenHeight());
  if (snow) {
    p->life = 40 + RandomInt(40);
    if (FrameBitmap* b = p->CurrentBitmap())
      DrawGumpClipped(SpanCopy, kSnowflakeRedrawArt, ScreenRect{0, 0, b->width, b->height}, 0, 0,
                      MakeImageTarget(b->pixels, b->width, b->height));
  } else {
    p->life = 10 + RandomInt(10);
  }
}

void StepParticle(WeatherParticleGump* p) {
  // Has to come first: it sets the strength used below, or clears it when there is no snow.
  StepGust();
  --p->life;
  p->x -= p->dx;
  p->y += p->dy;
  p->x -= W().gust.strength;
  if (W().kind == WeatherManager::kSnow && RandomInt(10) == 2) p->dx += RandomInt(2) - 1;
  // Particles fall to the lower left, but Scroll can also push them over the other edges, so all
  // four are checked.
  if (p->life < 1 || p->x < 0 || p->y < 0 || p->x >= GetScreenWidth() || p->y >= GetScreenHeight())
    RestartParticle(p);
}

}  // namespace

WeatherParticleGump::WeatherParticleGump(int x_, int y_, const uint16_t* picture)
    : CDumbGump(x_, y_, nullptr, 3, 3, 0, picture, -1) {
  debugName = "weather particle";
}

WeatherParticleGump::~WeatherParticleGump() { WeatherManager::ParticleGone(this); }

void WeatherManager::ParticleGone(WeatherParticleGump* particle) {
  for (WeatherParticleGump*& p : W().particles)
    if (p == particle) {
      p = nullptr;
      if (W().particleCount > 0) --W().particleCount;
    }
}

void WeatherManager::startup() {
  KSReport::trace("WeatherManager::startup: begin.\n");
  // Must precede the reset, which would otherwise drop the only pointers held here to gumps that
  // are still alive.
  RemoveAllParticles();
  W() = State{};
}

void WeatherManager::shutdown() {
  KSReport::trace("WeatherManager::shutdown: begin.\n");
  RemoveAllParticles();
}

void WeatherManager::HandleWeather(int type, int count, int) {
  if (Config().filterWeather) return;
  State& s = W();
  // Any packet that passes the filter, even 0xFE, starts both waits again and so puts off the
  // fade.
  s.eventCounter = 0;
  s.fadeCounter = 0;
  if (type == 0xFE) return;
  count = std::clamp(count, 0, kMaxWanted);
  s.wanted = static_cast<int8_t>(count);
  if (s.kind == kNone) {
    switch (type) {
      case 0:
        EffectOutput().systemMessage("It begins to rain.");
        s.kind = kRain;
        s.level = 23;
        // Starts with 23 drops whatever the count; Update makes up the difference one a step. A
        // count of 60 is reached 37 steps later.
        for (int i = 0; i < 23; ++i) NewRaindrop();
        break;
      case 1:
        EffectOutput().systemMessage("A fierce storm approaches.");
        Thunder();
        s.kind = kRain;
        s.level = static_cast<int8_t>(count);
        for (int i = 0; i < count; ++i) NewRaindrop();
        break;
      case 2:
        EffectOutput().systemMessage("It begins to snow.");
        EffectOutput().playSound(22);
        s.kind = kSnow;
        s.level = static_cast<int8_t>(count);
        for (int i = 0; i < count; ++i) NewSnowflake();
        break;
      case 3:
        EffectOutput().systemMessage("A storm is brewing.");
        Thunder();
        break;
      default:
        break;
    }
    return;
  }
  // Level and particles are left alone here, but `wanted` has already taken the new count, which
  // Update will follow.
  if (type == 3) {
    Lightning();
    return;
  }
  if (type == 0xFF) {
    s.kind = kNone;
    RemoveAllParticles();
  }
  // The difference is taken from the level, not from the live particles: level 23 and count 30 add
  // 7.
  if (count > s.level) {
    for (int i = s.level; i < count; ++i) type == 0 ? NewRaindrop() : NewSnowflake();
  } else if (count < s.level) {
    RemoveParticles(s.level - count);
  }
  s.level = static_cast<int8_t>(count);
}

void WeatherManager::Update() {
  State& s = W();
  if (s.kind == kNone) {
    RemoveAllParticles();
    return;
  }
  if (s.particleCount < s.wanted)
    s.kind == kSnow ? NewSnowflake() : NewRaindrop();
  else if (s.particleCount > s.wanted)
    RemoveOneParticle();
  // Only the level fades; the particle count follows `wanted` until the kind becomes kNone, and
  // the next Update then removes them all. From level 23 that takes 12 drops, 12 * 361 = 4332
  // steps.
  if (++s.fadeCounter >= kFadeSteps) {
    s.level = static_cast<int8_t>(s.level - 2);
    if (s.level <= 0) {
      s.level = 0;
      s.kind = kNone;
    }
    s.fadeCounter = 0;
  }
  if (++s.eventCounter > kEventSteps) {
    RandomEvent();
    s.eventCounter = 0;
  }
  // StepParticle restarts spent particles and deletes none, so the slots do not change during this
  // walk.
  for (WeatherParticleGump* p : s.particles)
    if (p) StepParticle(p);
}

void WeatherManager::Clear() {
  // Level, wanted count and counters keep their old values; HandleWeather sets them again when it
  // starts new rain or snow.
  W().kind = kNone;
  RemoveAllParticles();
}

// Checks no edges: a particle pushed off the screen is placed anew by its next StepParticle.
void WeatherManager::Scroll(int dx, int dy) {
  for (WeatherParticleGump* p : W().particles)
    if (p) {
      p->x += dx;
      p->y += dy;
    }
}

const WeatherManager::State& WeatherManager::Get() { return W(); }

void WeatherManager::ResetForTests() {
  RemoveAllParticles();
  W() = State{};
}
