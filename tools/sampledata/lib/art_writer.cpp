#include "tools/sampledata/lib/reading_files.h"
#include "tools/sampledata/lib/art_writer.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/le_bytes.h"
#include "tools/sampledata/lib/cursor_art.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/item_window_art.h"
#include "tools/sampledata/lib/land_art.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/server_window_art.h"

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

// A tree: a brown trunk under a round crown of leaves, lit from the upper left.
uint16_t PaintTree(int32_t x, int32_t y, int32_t w, int32_t h, int) {
  int32_t cx = w / 2;
  int32_t dx = x - cx, dy = y - h * 2 / 5;
  const int32_t r2 = dx * dx * 4 + dy * dy * 3, crown = w * w;
  if (r2 < crown) {
    const bool lit = dx + dy < -w / 4;
    const bool shade = dx + dy > w / 3;
    const int leaf = (x * 7 + y * 3) % 5;
    return lit ? Rgb(6, 22 + leaf % 3, 5) : shade ? Rgb(2, 12 + leaf % 2, 2) : Rgb(4, 17 + leaf % 3, 3);
  }
  if (y >= h * 3 / 5 && x >= cx - 2 && x <= cx + 2) return x == cx - 2 ? Rgb(16, 10, 4) : Rgb(11, 6, 2);
  return 0;
}

// A wooden chair whose back stands on one edge of its seat (the side the sitter turns away from).
enum ChairBack { kBackUpperLeft, kBackUpperRight, kBackLowerLeft, kBackLowerRight };
uint16_t PaintChair(int32_t x, int32_t y, int32_t w, int32_t h, int back) {
  const int32_t cx = w / 2, cy = h - 22 - 8;
  const int32_t dx = x - cx, dy = y - cy;
  // The seat: a small diamond 22 wide, 10 high.
  if (std::abs(dx) + 2 * std::abs(dy) <= 11) return dy < 0 ? Rgb(20, 12, 5) : Rgb(16, 9, 3);
  // Four legs below its corners.
  const int32_t legX[4] = {cx - 10, cx + 10, cx, cx};
  const int32_t legY[4] = {cy, cy, cy - 5, cy + 5};
  for (int i = 0; i < 4; ++i)
    if (x == legX[i] && y > legY[i] && y <= legY[i] + 8) return Rgb(11, 6, 2);
  // The back: a panel 14 high over the chosen edge.
  const int32_t ends[4][4] = {{cx - 11, cy, cx, cy - 5}, {cx, cy - 5, cx + 11, cy}, {cx - 11, cy, cx, cy + 5}, {cx, cy + 5, cx + 11, cy}};
  const int32_t* e = ends[back];
  if (x >= e[0] && x <= e[2]) {
    const int32_t edgeY = e[1] + (e[3] - e[1]) * (x - e[0]) / std::max(1, e[2] - e[0]);
    if (y <= edgeY && y > edgeY - 14) return (edgeY - y) % 5 == 0 ? Rgb(12, 7, 2) : Rgb(18, 11, 4);
  }
  return 0;
}

// A wooden crate seen from above one corner: its lid and two planked sides.
uint16_t PaintCrate(int32_t x, int32_t y, int32_t w, int32_t, int) {
  const int32_t cx = w / 2, lidY = 7, half = cx - 1;
  const int32_t dx = x - cx;
  if (std::abs(dx) * 1 + 2 * std::abs(y - lidY) <= half) return (x + 2 * y) % 7 == 0 ? Rgb(16, 10, 4) : Rgb(23, 16, 8);
  if (std::abs(dx) > half) return 0;
  // The lower edge of the lid, where the sides begin.
  const int32_t edge = lidY + (half - std::abs(dx)) / 2;
  if (y <= edge || y > edge + 12) return 0;
  if ((y - edge) % 4 == 0) return Rgb(9, 5, 2);
  return dx < 0 ? Rgb(18, 11, 5) : Rgb(13, 8, 3);
}

// A closed book: a coloured cover with pale page edges.
uint16_t PaintBook(int32_t x, int32_t y, int32_t w, int32_t h, int) {
  if (y < 2 || y >= h || x >= w) return 0;
  if (y >= h - 2) return Rgb(28, 27, 22);
  return x == 0 ? Rgb(10, 2, 2) : Rgb(18, 4, 4);
}

// A loaf of bread: a brown crust with a lighter top.
uint16_t PaintBread(int32_t x, int32_t y, int32_t w, int32_t h, int) {
  const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
  if (dx * dx * h * h + dy * dy * w * w > w * w * h * h) return 0;
  return dy < 0 ? Rgb(27, 19, 9) : Rgb(20, 12, 4);
}

// A pile of gold coins: one, a few or many.
uint16_t PaintCoins(int32_t x, int32_t y, int32_t w, int32_t h, int pile) {
  const int count = pile == 0 ? 1 : pile == 1 ? 3 : 6;
  for (int i = 0; i < count; ++i) {
    const int32_t cx = 4 + (i * 5) % (w - 6), cy = h - 3 - (i / 3) * 3;
    const int32_t dx = x - cx, dy = (y - cy) * 2;
    if (dx * dx + dy * dy <= 9) return dy < 0 ? Rgb(31, 27, 8) : Rgb(24, 19, 3);
  }
  return 0;
}

// A leather backpack: a rounded bag with a darker flap and a buckle.
uint16_t PaintBackpack(int32_t x, int32_t y, int32_t w, int32_t h, int) {
  const int32_t dx = 2 * x - w + 1, top = h / 4;
  if (y < top - 2) return std::abs(dx) <= 3 && y >= top - 5 ? Rgb(10, 6, 2) : 0;  // the handle
  const int32_t half = y < top + 2 ? w - 4 : w - 1;
  if (std::abs(dx) > half) return 0;
  if (y < top + h / 3) return std::abs(dx) <= 2 && y > top + h / 3 - 4 ? Rgb(26, 22, 8) : Rgb(13, 8, 3);
  return dx < 0 ? Rgb(19, 12, 5) : Rgb(15, 9, 4);
}

// A block standing on its cell: the cell's 44 x 44 diamond on top, raised `h - 44` pixels over its
// two front faces; the art's last row is the cell's bottom corner, so blocks side by side make one
// wall. Kinds: stone (mortar lines), wood (planks), a stair (steps across its top).
enum BlockKind { kStoneBlock, kWoodBlock, kStairBlock };
uint16_t PaintBlock(int32_t x, int32_t y, int32_t, int32_t h, int kind) {
  const int32_t rise = h - 44;
  const bool wood = kind == kWoodBlock;
  auto shade = [&](int level, bool seam) {
    if (seam) return wood ? Rgb(8, 4, 1) : Rgb(11, 11, 10);
    static const uint16_t kStone[3] = {Rgb(22, 21, 19), Rgb(17, 16, 14), Rgb(12, 12, 11)};
    static const uint16_t kWood[3] = {Rgb(22, 14, 6), Rgb(17, 10, 4), Rgb(12, 7, 2)};
    return wood ? kWood[level] : kStone[level];
  };
  // The top face.
  if (std::abs(2 * x - 43) + std::abs(2 * y - 43) <= 44) {
    const int32_t u = x + y - 21, v = y - x + 22;  // along the cell's two edges
    const bool seam = kind == kStairBlock ? u % 11 == 0 : wood ? v % 7 == 0 : (u % 11 == 0 || v % 11 == 0);
    return shade(0, seam && u > 0);
  }
  if (rise <= 0) return 0;
  // The left and right faces below the top's lower edges.
  const bool left = x < 22;
  const int32_t edge = left ? 22 + x : 22 + (43 - x);
  if (y < edge || y >= edge + rise) return 0;
  const int32_t down = y - edge, along = left ? x : 43 - x;
  const bool seam = wood ? down % 4 == 0 : (down % 6 == 0 || (along + (down / 6 % 2) * 5) % 10 == 0);
  return shade(left ? 1 : 2, seam);
}

// A mast: a tall wooden pole.
uint16_t PaintMast(int32_t x, int32_t, int32_t w, int32_t, int) {
  return x == 0 ? Rgb(20, 13, 6) : x == w - 1 ? Rgb(9, 5, 2) : Rgb(15, 9, 4);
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
  for (uint16_t land : std::initializer_list<uint16_t>{kLandVoid, kLandGrass, kLandDirt, kLandSand, kLandWater, kLandForest, kLandRock})
    art.Set(land, PatternedLandArt(land));
  art.Set(kItemArtBase + kStaticTree, EncodeItemArt(40, 76, Picture(40, 76, PaintTree)));
  const struct {
    uint16_t graphic;
    ChairBack back;
  } chairs[] = {{tile::kChairFacingEast, kBackUpperLeft},
                {tile::kChairFacingSouth, kBackUpperRight},
                {tile::kChairFacingNorth, kBackLowerLeft},
                {tile::kChairFacingWest, kBackLowerRight}};
  for (const auto& c : chairs) art.Set(kItemArtBase + c.graphic, EncodeItemArt(30, 52, Picture(30, 52, PaintChair, c.back)));
  art.Set(kItemArtBase + tile::kCrate, EncodeItemArt(26, 26, Picture(26, 26, PaintCrate)));
  art.Set(kItemArtBase + tile::kBook, EncodeItemArt(12, 8, Picture(12, 8, PaintBook)));
  art.Set(kItemArtBase + tile::kBackpack, EncodeItemArt(20, 22, Picture(20, 22, PaintBackpack)));
  art.Set(kItemArtBase + tile::kBread, EncodeItemArt(14, 8, Picture(14, 8, PaintBread)));
  for (int pile = 0; pile < 3; ++pile)
    art.Set(kItemArtBase + tile::kCoins + pile, EncodeItemArt(18, 12, Picture(18, 12, PaintCoins, pile)));
  art.Set(kItemArtBase + kStaticWall, EncodeItemArt(44, 44 + 40, Picture(44, 44 + 40, PaintBlock, kStoneBlock)));
  art.Set(kItemArtBase + kStaticStair, EncodeItemArt(44, 44 + 20, Picture(44, 44 + 20, PaintBlock, kStairBlock)));
  art.Set(kItemArtBase + kStaticFloor, EncodeItemArt(44, 44 + 3, Picture(44, 44 + 3, PaintBlock, kWoodBlock)));
  art.Set(kItemArtBase + tile::kFlatTile, EncodeItemArt(44, 44 + 2, Picture(44, 44 + 2, PaintBlock, kStoneBlock)));
  art.Set(kItemArtBase + tile::kMast, EncodeItemArt(5, 110, Picture(5, 110, PaintMast)));
  for (int frame = 0; frame < 4; ++frame)
    art.Set(kItemArtBase + kStaticWheel + frame, EncodeItemArt(32, 32, Picture(32, 32, PaintWheel, frame)));
  AddCursorArt(art);
  AddLightAndEffectArt(art);
  AddItemWindowItemArt(art);
  AddServerWindowItemArt(art);
  AddReadingItemArt(art);
  return art;
}

bool WriteSampleArt(const std::string& folder) { return SampleArt().Write(folder, "artidx.mul", "art.mul"); }

}  // namespace sampledata
