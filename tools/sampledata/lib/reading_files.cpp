/*
 * Makes the radar colours and the multimap from the sample world's own land and tile tables, so
 * both agree with the map that is written. RegisterReadingWriters ties each file name to a
 * function that builds the bytes and writes them when it is called. AddReadingItemArt stands
 * apart: it paints item pictures into a file the caller owns.
 */
#include "tools/sampledata/lib/reading_files.h"

#include <algorithm>

#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {
namespace {

// Overwrites two bytes in place, low byte first. The vector must already reach past at + 1, as
// nothing here grows it.
void Put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A pixel of the multimap is a cell of the surface: land unless it is sea or a hole.
bool SampleWorldLand(int x, int y) {
  const uint16_t id = SampleLandAt(x, y).id;
  return id != kLandVoid && id != kLandWater;
}

}  // namespace

std::vector<uint8_t> SampleRadarColours() {
  // One 16-bit colour for each of 65536 entries, 131072 bytes in all. Ids without a colour below
  // stay 0.
  std::vector<uint8_t> b(65536 * 2, 0);
  const struct {
    uint16_t id;
    uint16_t colour;
  } land[] = {{kLandGrass, Rgb555(6, 18, 6)}, {kLandSand, Rgb555(26, 24, 14)}, {kLandWater, Rgb555(4, 8, 22)},
              {kLandDirt, Rgb555(16, 11, 6)},  {197, Rgb555(3, 12, 3)},          {1000, Rgb555(16, 16, 16)},
              {22, Rgb555(4, 8, 22)},          {168, Rgb555(4, 8, 22)},          {580, Rgb555(8, 8, 8)}};
  // The byte offset is twice the id: land 197 goes to bytes 394 and 395.
  for (const auto& l : land) Put16(b, 2u * l.id, l.colour);
  // Statics: a colour by what the tile is, a warm grey for the rest.
  for (const SampleItemTile& t : SampleItemTiles()) {
    uint16_t c = Rgb555(18, 16, 13);
    if (t.id == tile::kWall || t.id == tile::kFlatTile) c = Rgb555(20, 20, 20);
    if (t.id == tile::kTree) c = Rgb555(2, 10, 2);
    if (t.id == tile::kStair || t.id == tile::kWoodFloor || t.id == tile::kMast) c = Rgb555(18, 11, 5);
    // Statics follow the 0x4000 land entries, so static 0 is at byte 0x8000. A tile id must stay
    // below 0xC000 to fit the table.
    Put16(b, 2u * (0x4000u + t.id), c);
  }
  return b;
}

// Writes width and height as four bytes each, low byte first, then runs of one byte: the top bit
// marks land, the lower seven hold a length of 1 to 127. Runs may cross row ends. The rectangle
// must lie inside the picture, or the counts of a row no longer add up to its width.
std::vector<uint8_t> EncodeMultimap(int width, int height, bool (*land)(int x, int y), int firstX, int firstY,
                                    int lastX, int lastY) {
  std::vector<uint8_t> out = {uint8_t(width), uint8_t(width >> 8), uint8_t(width >> 16), uint8_t(width >> 24),
                              uint8_t(height), uint8_t(height >> 8), uint8_t(height >> 16), uint8_t(height >> 24)};
  bool current = false;
  int64_t run = 0;
  auto flush = [&] {
    // A long run is split: 300 land pixels become 0xFF, 0xFF and 0xAE, that is 127 + 127 + 46. An
    // empty run writes nothing, which covers a picture that starts with land.
    while (run > 0) {
      const int n = static_cast<int>(std::min<int64_t>(run, 127));
      out.push_back(static_cast<uint8_t>((current ? 0x80 : 0) | n));
      run -= n;
    }
  };
  auto add = [&](bool here, int64_t n) {
    if (here != current) {
      // The old run must go out before the kind changes, since flush reads current for the top
      // bit.
      flush();
      current = here;
    }
    run += n;
  };
  for (int y = 0; y < height; ++y) {
    if (y < firstY || y > lastY) {
      add(false, width);
      continue;
    }
    add(false, firstX);
    for (int x = firstX; x <= lastX; ++x) add(land(x, y), 1);
    add(false, width - lastX - 1);
  }
  // The last run has no change of kind after it, so it is written here.
  flush();
  return out;
}

std::vector<uint8_t> SampleMultimap() {
  // Only the island's square holds land.
  const int first = kIslandFirstBlock * 8, last = (kIslandFirstBlock + kIslandBlocks) * 8 - 1;
  // The bounds are inclusive and serve both axes. They spare the land test for most of the 5120 *
  // 4096 = 20971520 pixels.
  return EncodeMultimap(kMultimapWidth, kMultimapHeight, &SampleWorldLand, first, first, last, last);
}

void AddReadingItemArt(IndexedFile& art) {
  ItemCanvas spellbook(16, 12);
  spellbook.Bevel(0, 0, 16, 12, Rgb555(6, 8, 18), Rgb555(10, 12, 24), Rgb555(2, 3, 8));
  spellbook.Fill(7, 0, 2, 12, Rgb555(28, 24, 8));
  spellbook.PutItemArt(art, tile::kSpellbook);
  ItemCanvas tome(14, 10);
  tome.Bevel(0, 0, 14, 10, Rgb555(16, 4, 4), Rgb555(22, 8, 8), Rgb555(6, 1, 1));
  tome.PutItemArt(art, tile::kTome);
  ItemCanvas tub(22, 20);
  tub.Bevel(0, 4, 22, 16, Rgb555(15, 10, 5), Rgb555(22, 16, 9), Rgb555(7, 4, 2));
  // Drawn after the tub, because it overlaps the rim in rows 4 and 5.
  tub.Fill(2, 2, 18, 4, Rgb555(18, 18, 18));
  tub.PutItemArt(art, tile::kDyeTub);
  ItemCanvas board(30, 40);
  board.Bevel(0, 0, 30, 34, Rgb555(15, 10, 5), Rgb555(22, 16, 9), Rgb555(7, 4, 2));
  board.Fill(4, 4, 22, 18, Rgb555(28, 25, 18));
  board.Fill(13, 34, 4, 6, Rgb555(7, 4, 2));
  board.PutItemArt(art, tile::kBulletinBoard);
  ItemCanvas map(14, 12);
  map.Bevel(0, 0, 14, 12, Rgb555(28, 25, 18), Rgb555(30, 28, 22), Rgb555(18, 15, 10));
  map.Line(2, 9, 11, 3, Rgb555(24, 4, 3));
  map.PutItemArt(art, tile::kMap);
}

void RegisterReadingWriters() {
  RegisterWriter("radarcol.mul", [](const std::string& f) { return WriteFile(f, "radarcol.mul", SampleRadarColours()); });
  RegisterWriter("multimap.rle", [](const std::string& f) { return WriteFile(f, "multimap.rle", SampleMultimap()); });
}

}  // namespace sampledata
