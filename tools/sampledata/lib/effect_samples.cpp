/*
 * Draws the sample's lamps, torch, missile, effect frames and weather gumps from formulas, and
 * supplies the item tiles and animation records that go with them. The drawing helpers fill plain
 * pixel vectors, which are then encoded and stored in the item art or gump file. Frames of one
 * effect take consecutive ids from its base, and the animation records count on that. Nothing is
 * random: the same frame number gives the same picture on each run.
 */
#include "tools/sampledata/lib/effect_samples.h"

#include <cmath>
#include <cstdlib>

#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"

namespace sampledata {
namespace {

// Each channel must lie in 0 to 31; a larger value would spill into the next channel, as nothing
// is masked.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }
constexpr uint32_t kLightSource = 0x800000;

using Pixels = std::vector<uint16_t>;

Pixels Blank(int w, int h) { return Pixels(static_cast<std::size_t>(w * h), 0); }
// Drops points outside the picture, so shapes may overrun their edges. The test on x is needed
// because a column past the width would otherwise land in the next row; the bottom edge follows
// from the vector's size.
void Put(Pixels& p, int w, int x, int y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < w && static_cast<std::size_t>(y * w + x) < p.size()) p[static_cast<std::size_t>(y * w + x)] = c;
}

// A lamp post 14 x 34: a dark post under a flame of the light's colour.
Pixels Lamp(uint16_t flame) {
  const int w = 14, h = 34;
  Pixels p = Blank(w, h);
  for (int y = 12; y < h; ++y)
    for (int x = 5; x < 9; ++x) Put(p, w, x, y, Rgb(6, 5, 4));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < w; ++x) {
      // Doubled coordinates put the centre between two pixels: columns 6 and 7 give dx -1 and 1,
      // which keeps the flame symmetric in an even width. The flame fills rows 3 to 10, its upper
      // half nearly white and its lower half in the given colour.
      const int dx = 2 * x - w + 1, dy = 2 * y - 13;
      if (dx * dx + dy * dy * 2 < 12 * 12) Put(p, w, x, y, dy < 0 ? Rgb(31, 31, 28) : flame);
    }
  return p;
}

// The missile: a bright head on the left, a fading tail to the right, 36 x 11.
Pixels Missile() {
  const int w = 36, h = 11;
  Pixels p = Blank(w, h);
  for (int x = 0; x < w; ++x) {
    // Half the height at this column: it grows from 0 at the tip to 4 at x = 7, is 5 at x = 8,
    // then shrinks to 1 at x = 35.
    const int half = x < 8 ? x * 5 / 8 : 5 - (x - 8) * 5 / (w - 8);
    for (int y = 5 - half; y <= 5 + half; ++y) {
      const int heat = 31 - x * 24 / w;
      Put(p, w, x, y, x < 8 ? Rgb(31, 30, 20) : Rgb(heat, heat / 2, 2));
    }
  }
  return p;
}

// A ring of fire of radius growing with the frame.
Pixels Ring(int size, int frame, int frames, uint16_t outer, uint16_t inner) {
  Pixels p = Blank(size, size);
  // The last frame reaches the picture's edge: at size 44 with 9 frames the radius goes from about
  // 2.4 to 22. While it is below 4 the band covers the whole disc, so the first frame has no inner
  // part.
  const double r = (frame + 1) * (size / 2.0) / frames;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0, d = std::sqrt(dx * dx + dy * dy);
      // Inside the band a third of the pixels are set, in diagonal stripes that shift with the
      // frame.
      if (d <= r && d >= r - 4) Put(p, size, x, y, outer);
      else if (d < r - 4 && (x + y + frame) % 3 == 0) Put(p, size, x, y, inner);
    }
  return p;
}

// Sparkles around the centre, turning with the frame.
Pixels Sparkles(int frame) {
  const int s = 30;
  Pixels p = Blank(s, s);
  for (int k = 0; k < 8; ++k) {
    // Eight spokes stand 45 degrees apart and turn 15 degrees a frame, so after three frames each
    // lies where its neighbour was, differing only in the red that depends on k.
    const double a = (k * 45 + frame * 15) * 3.14159265 / 180;
    for (int t = 4; t < 14; ++t)
      Put(p, s, 15 + static_cast<int>(std::cos(a) * t), 15 + static_cast<int>(std::sin(a) * t), Rgb(20 + k, 28, 31));
  }
  return p;
}

// An orb that swells and shrinks with its four frames.
Pixels Orb(int frame) {
  const int s = 24;
  Pixels p = Blank(s, s);
  // The radius is 5, 7, 9 and 11 for frames 0 to 3; a larger one would be cut off by the 24 pixel
  // picture.
  const int r = 5 + frame * 2;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const int dx = x - 12, dy = y - 12;
      if (dx * dx + dy * dy <= r * r) Put(p, s, x, y, Rgb(10 + frame * 5, 4, 28));
    }
  return p;
}

// A jagged bolt, 40 x 180, its path different in every frame; it crosses the middle of its picture.
Pixels Bolt(int frame) {
  const int w = 40, h = 180;
  Pixels p = Blank(w, h);
  uint32_t seed = 1234u + static_cast<uint32_t>(frame) * 7919u;
  // Two walks start at the middle, one up and one down, so the halves meet at (20, 90). The seed
  // runs on from the first to the second, which keeps them from mirroring each other.
  for (int direction : {-1, 1}) {
    int x = w / 2;
    for (int y = h / 2; y >= 0 && y < h; y += direction) {
      for (int d = -2; d <= 2; ++d) Put(p, w, x + d, y, std::abs(d) < 1 ? Rgb(31, 31, 31) : Rgb(20, 22, 31));
      seed = seed * 1103515245u + 12345u;
      x += static_cast<int>((seed >> 16) % 5) - 2;
      // Keeping x within 4 to 35 leaves room for the two pixels drawn on either side.
      x = x < 4 ? 4 : (x > w - 5 ? w - 5 : x);
    }
  }
  return p;
}

}  // namespace

// The order is shared with the flames table in AddLightAndEffectArt, which is read by the same
// index. A lamp added here needs a colour there, or the read runs past that table's end.
const std::vector<uint16_t>& SampleLamps() {
  using namespace light_tile;
  static const std::vector<uint16_t> lamps = {tile::kLantern,  kOrangeLamp, kSoftOrangeLamp, kDimWhiteLamp,
                                              kRedLamp,        kVioletLamp, kBlueLamp,       kYellowLamp,
                                              kSoftYellowLamp, kGreenLamp};
  return lamps;
}

const std::vector<SampleItemTile>& LightAndEffectTiles() {
  using namespace light_tile;
  using namespace effect_art;
  static const std::vector<SampleItemTile> t = [] {
    std::vector<SampleItemTile> v;
    // The lantern is left out of these tiles, though its art is drawn with that of the other
    // lamps.
    for (uint16_t lamp : SampleLamps())
      if (lamp != tile::kLantern) v.push_back({lamp, kLightSource, 255, kLampLight, 0, 0, 0, 8, "lamp"});
    v.push_back({kTorch, kLightSource | 0x4000, 1, kTorchLight, 0, 0, kTorchLight, 1, "torch"});
    v.push_back({kMissile, 0, 255, 1, 0, 0, 0, 0, "missile"});
    v.push_back({kQualityFramed, 0, 255, 4, 0, 0, 0, 0, "orb"});
    return v;
  }();
  return t;
}

void AddLightAndEffectArt(IndexedFile& art) {
  using namespace light_tile;
  using namespace effect_art;
  const uint16_t flames[] = {Rgb(31, 31, 24), Rgb(31, 18, 2),  Rgb(30, 20, 8),  Rgb(24, 24, 24), Rgb(31, 4, 4),
                             Rgb(24, 6, 30),  Rgb(8, 12, 31), Rgb(31, 31, 6), Rgb(30, 30, 14), Rgb(6, 31, 8)};
  for (std::size_t i = 0; i < SampleLamps().size(); ++i)
    art.Set(kItemArtBase + SampleLamps()[i], EncodeItemArt(14, 34, Lamp(flames[i])));
  {
    Pixels torch = Blank(6, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 6; ++x) Put(torch, 6, x, y, y < 6 ? Rgb(31, 20, 4) : (x > 1 && x < 4 ? Rgb(10, 6, 2) : 0));
    // The flame fills the top six rows, and below it only columns 2 and 3 are painted, as the
    // stick.
    art.Set(kItemArtBase + kTorch, EncodeItemArt(6, 18, torch));
  }
  art.Set(kItemArtBase + kMissile, EncodeItemArt(36, 11, Missile()));
  // The 9 here is also the frame count given to Ring and to the records in AddEffectAnimData; they
  // must change together.
  for (int f = 0; f < 9; ++f) {
    art.Set(kItemArtBase + kExplosionAtPlace + f, EncodeItemArt(44, 44, Ring(44, f, 9, Rgb(31, 16, 2), Rgb(31, 28, 10))));
    art.Set(kItemArtBase + kExplosionAtObject + f, EncodeItemArt(32, 32, Ring(32, f, 9, Rgb(10, 20, 31), Rgb(24, 28, 31))));
  }
  for (int f = 0; f < 6; ++f) art.Set(kItemArtBase + kLoopingBurst + f, EncodeItemArt(30, 30, Sparkles(f)));
  for (int f = 0; f < 4; ++f) art.Set(kItemArtBase + kQualityFramed + f, EncodeItemArt(24, 24, Orb(f)));
}

void AddEffectAnimData(std::map<int, AnimDataRecord>& entries) {
  auto frames = [](int count, uint8_t interval) {
    AnimDataRecord r;
    // Offset i is simply i, matching the art stored at base + i. The count must not exceed the
    // size of the offsets array.
    for (int i = 0; i < count; ++i) r.offsets[static_cast<std::size_t>(i)] = static_cast<int8_t>(i);
    r.frameCount = static_cast<uint8_t>(count);
    r.interval = interval;
    r.startDelay = 1;
    return r;
  };
  // Assigning through the map's index replaces a record already present for that id.
  entries[effect_art::kExplosionAtPlace] = frames(9, 1);
  entries[effect_art::kExplosionAtObject] = frames(9, 1);
  entries[effect_art::kLoopingBurst] = frames(6, 2);
}

void AddWeatherGumpArt(IndexedFile& gumps) {
  using namespace effect_art;
  for (int f = 0; f < kLightningFrames; ++f)
    gumps.Set(static_cast<int32_t>(kLightningGump) + f, EncodeGumpArt(40, 180, Bolt(f)),
              static_cast<int32_t>(GumpExtra(40, 180)));
  // Three rows of three pixels: bluish corners around a white cross. Both snow gumps use this one
  // picture.
  const Pixels flake = {Rgb(24, 26, 31), Rgb(31, 31, 31), Rgb(24, 26, 31), Rgb(31, 31, 31), Rgb(31, 31, 31),
                        Rgb(31, 31, 31), Rgb(24, 26, 31), Rgb(31, 31, 31), Rgb(24, 26, 31)};
  gumps.Set(static_cast<int32_t>(kSnowRedrawGump), EncodeGumpArt(3, 3, flake), static_cast<int32_t>(GumpExtra(3, 3)));
  gumps.Set(static_cast<int32_t>(kSnowflakeGump), EncodeGumpArt(3, 3, flake), static_cast<int32_t>(GumpExtra(3, 3)));
}

}  // namespace sampledata
