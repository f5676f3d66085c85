#pragma once
// A sloped land cell as it was last drawn: its pixels in runs, with what they were drawn from, so
// that later frames copy them instead of rasterizing the cell's two triangles again. The runs are
// made on the second drawing from the same key: a cell drawn once (one that scrolls past, or whose
// lights change every frame) never pays for them. The scene's land drawing fills and checks it; it
// goes with its tile.
#include <cstdint>
#include <vector>

struct LandSpriteRun {
  int32_t y = 0;      // row, from the cell's reference point (its box's left, its row's top)
  int32_t x = 0;      // first column, from the same point
  int32_t count = 0;  // pixels
  int32_t first = 0;  // index of its first pixel in `pixels`
};

// What a cell's pixels are drawn from.
struct LandSpriteKey {
  uint16_t textureId = 0;
  const uint8_t* texels = nullptr;
  int32_t textureSize = 0;
  int32_t lights[4] = {};
  int32_t triangles[6] = {};
  int8_t corners[4] = {};
  bool operator==(const LandSpriteKey&) const = default;
};

struct LandSprite {
  enum class State : uint8_t {
    kNone,   // never drawn
    kSeen,   // drawn once from `key`, nothing kept
    kKept,   // `runs` and `pixels` hold the cell drawn from `key`
  };
  State state = State::kNone;
  LandSpriteKey key;
  std::vector<LandSpriteRun> runs;  // by row, top to bottom
  std::vector<uint16_t> pixels;
  // Back to a cell never drawn (its memory stays for the next runs).
  void Forget() { state = State::kNone; }
};
