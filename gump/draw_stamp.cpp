#include "gump/draw_stamp.h"

#include <cstring>

#include "render/gump_art.h"

namespace {
constexpr uint64_t kMultiplier = 0x9FB21C651E98DF25ull;

inline uint64_t Mix(uint64_t lane, uint64_t word) {
  lane ^= word;
  lane *= kMultiplier;
  return lane ^ (lane >> 29);
}
}  // namespace

void DrawStamp::Add(uint64_t value) {
  lane_[count_ & 3] = Mix(lane_[count_ & 3], value);
  ++count_;
}

void DrawStamp::AddBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  Add(size);
  // Four words at a time into the four lanes, so that the multiplies do not wait on each other.
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    uint64_t w[4];
    std::memcpy(w, p + i, 32);
    for (int k = 0; k < 4; ++k) lane_[k] = Mix(lane_[k], w[k]);
  }
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    Add(w);
  }
  if (i < size) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, size - i);
    Add(w);
  }
}

void DrawStamp::AddBitmap(const FrameBitmap* bitmap) {
  if (!bitmap || !bitmap->pixels) {
    Add(0xB17B17ull);
    return;
  }
  Add((uint64_t{bitmap->width} << 16) | bitmap->height);
  AddBytes(bitmap->pixels, std::size_t{bitmap->width} * bitmap->height * 2);
}

uint64_t DrawStamp::Value() const {
  uint64_t h = count_;
  for (uint64_t lane : lane_) h = Mix(h, lane);
  return h;
}
