#include "tools/sampledata/lib/art_writer.h"

#include <cstdlib>

#include "core/le_bytes.h"
#include "tools/sampledata/lib/cursor_art.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/item_window_art.h"
#include "tools/sampledata/lib/map_writer.h"

namespace sampledata {
namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

std::vector<uint16_t> Picture(int32_t w, int32_t h, uint16_t (*paint)(int32_t x, int32_t y, int32_t w, int32_t h, int frame),
                              int frame = 0) {
  std::vector<uint16_t> p(static_cast<std::size_t>(w * h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p[static_cast<std::size_t>(y * w + x)] = paint(x, y, w, h, frame);
  return p;
}

uint16_t PaintTree(int32_t x, int32_t y, int32_t w, int32_t h, int) {
  int32_t cx = w / 2;
  if (y >= h * 2 / 3) return (x >= cx - 2 && x <= cx + 1) ? Rgb(12, 7, 2) : 0;
  int32_t dx = x - cx, dy = y - h / 3;
  return dx * dx * 4 + dy * dy * 3 < (w * w) ? Rgb(3, 18 + (x + y) % 4, 4) : 0;
}

uint16_t PaintWall(int32_t x, int32_t y, int32_t, int32_t, int) {
  bool mortar = y % 6 == 0 || (x + (y / 6 % 2) * 5) % 10 == 0;
  return mortar ? Rgb(12, 12, 11) : Rgb(18, 17, 15 + (x * y) % 3);
}

// A wheel with four spokes that turn by a quarter of a right angle per frame.
uint16_t PaintWheel(int32_t x, int32_t y, int32_t w, int32_t h, int frame) {
  int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1, r2 = dx * dx + dy * dy, outer = w * w;
  if (r2 > outer) return 0;
  if (r2 > outer * 3 / 4) return Rgb(13, 8, 3);
  static const int kSpokes[4][2] = {{1, 0}, {3, 1}, {1, 1}, {1, 3}};  // directions per frame
  int a = kSpokes[frame % 4][0], b = kSpokes[frame % 4][1];
  int32_t along1 = dx * b - dy * a, along2 = dx * a + dy * b;
  bool spoke = std::abs(along1) < 2 * (a + b) || std::abs(along2) < 2 * (a + b);
  return spoke ? Rgb(15, 10, 4) : Rgb(4, 10, 24);
}

}  // namespace

std::vector<uint8_t> LandArtBytes(uint16_t colour) {
  std::vector<uint8_t> b;
  b.reserve(2048);
  for (int r = 0; r < 44; ++r) {
    int width = r < 22 ? 2 * r + 2 : 88 - 2 * r;
    for (int i = 0; i < width; ++i) {
      int shade = (i + r) % 7 == 0 ? 1 : 0;  // a little texture
      PutLE16(b, static_cast<uint16_t>(colour - shade));
    }
  }
  b.resize(2048, 0);
  return b;
}

std::vector<uint8_t> EncodeItemArt(int32_t width, int32_t height, const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> runs;
  std::vector<uint16_t> rowStarts;
  for (int32_t y = 0; y < height; ++y) {
    rowStarts.push_back(static_cast<uint16_t>(runs.size() / 2));
    int32_t x = 0, last = 0;
    while (x < width) {
      while (x < width && pixels[static_cast<std::size_t>(y * width + x)] == 0) ++x;
      if (x >= width) break;
      int32_t start = x;
      while (x < width && pixels[static_cast<std::size_t>(y * width + x)] != 0) ++x;
      PutLE16(runs, static_cast<uint16_t>(start - last));
      PutLE16(runs, static_cast<uint16_t>(x - start));
      for (int32_t i = start; i < x; ++i) PutLE16(runs, pixels[static_cast<std::size_t>(y * width + i)]);
      last = x;
    }
    PutLE16(runs, 0);
    PutLE16(runs, 0);
  }
  std::vector<uint8_t> b;
  PutLE32(b, static_cast<uint32_t>(runs.size()));
  PutLE16(b, static_cast<uint16_t>(width));
  PutLE16(b, static_cast<uint16_t>(height));
  for (uint16_t s : rowStarts) PutLE16(b, s);
  b.insert(b.end(), runs.begin(), runs.end());
  return b;
}

IndexedFile SampleArt() {
  IndexedFile art(kArtEntries);
  art.Set(kLandVoid, LandArtBytes(Rgb(0, 0, 1)));
  art.Set(kLandGrass, LandArtBytes(Rgb(6, 20, 5)));
  art.Set(kLandDirt, LandArtBytes(Rgb(18, 12, 6)));
  art.Set(kLandSand, LandArtBytes(Rgb(28, 26, 16)));
  art.Set(kLandWater, LandArtBytes(Rgb(4, 9, 26)));
  art.Set(kItemArtBase + kStaticTree, EncodeItemArt(30, 60, Picture(30, 60, PaintTree)));
  art.Set(kItemArtBase + kStaticWall, EncodeItemArt(22, 40, Picture(22, 40, PaintWall)));
  for (int frame = 0; frame < 4; ++frame)
    art.Set(kItemArtBase + kStaticWheel + frame, EncodeItemArt(32, 32, Picture(32, 32, PaintWheel, frame)));
  AddCursorArt(art);
  AddLightAndEffectArt(art);
  AddItemWindowItemArt(art);
  return art;
}

bool WriteSampleArt(const std::string& folder) { return SampleArt().Write(folder, "artidx.mul", "art.mul"); }

}  // namespace sampledata
