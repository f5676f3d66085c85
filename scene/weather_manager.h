#pragma once
// WeatherManager: the server's weather (packet 0x65) as up to 70 falling particles, raindrops or
// snowflakes, each a tiny picture window over the game view, moved every world step; lightning and
// thunder while it rains, wind gusts while it snows; the weather fades by itself (its level drops
// by 2 every 361 world steps and it ends at 0). "FilterWeather" ignores the weather packets.
//
// Lightning and thunder strike near the player. A particle that something else deletes (closing
// every window) frees its slot from its destructor, so the manager never holds a dead particle.
#include <cstdint>

#include "gump/static_gumps.h"

constexpr int kWeatherSlots = 70;

class WeatherParticleGump : public CDumbGump {
 public:
  WeatherParticleGump(int x, int y, const uint16_t* picture);
  ~WeatherParticleGump() override;
  int HitTest(int, int) override { return 0; }
  int IsGameViewRelative() const override { return 1; }
  int IsDisposable() const override { return 0; }

  int32_t life = 0;  // world steps before it jumps to a new place
  int32_t dx = 0;    // pixels moved left a step
  int32_t dy = 0;    // pixels moved down a step
};

// The 3 x 3 pictures (5-5-5).
extern const uint16_t kRaindropPicture[9];
extern const uint16_t kSnowflakePicture[9];

class WeatherManager {
 public:
  static constexpr int8_t kNone = -1;
  static constexpr int8_t kRain = 0;
  static constexpr int8_t kSnow = 2;

  struct Gust {
    int32_t active = 0, strength = 0, step = 0, limit = 0, length = 0, time = 0;
  };
  struct State {
    int8_t kind = kNone;
    int8_t wanted = 0;
    int8_t level = 0;
    WeatherParticleGump* particles[kWeatherSlots] = {};
    int32_t particleCount = 0;
    int32_t eventCounter = 0;
    int32_t fadeCounter = 0;
    Gust gust;
  };

  static void startup();
  static void shutdown();
  // The weather packet: type 0 rain, 1 a fierce storm, 2 snow, 3 a brewing storm (lightning while
  // it rains), 0xFF stop, 0xFE season and temperature (no visible change); count 0..255.
  static void HandleWeather(int type, int count, int temperature);
  // Once per world step.
  static void Update();
  // A player update: the weather ends and every particle goes.
  static void Clear();
  // The view scrolled by a step of the player: every particle moves with the world.
  static void Scroll(int dx, int dy);

  static const State& Get();
  // A particle's destructor gives up its slot.
  static void ParticleGone(WeatherParticleGump* particle);
  static void ResetForTests();
};
