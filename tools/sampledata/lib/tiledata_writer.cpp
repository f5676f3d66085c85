/*
 * Builds the tile data image in memory and writes it as one file. The two sample tables, joined by
 * the light and effect tiles, are first spread into arrays indexed by tile id. Two passes then
 * emit the land groups and the item groups in id order, with zeroed records for ids that have no
 * sample. The file has no index, so a record's place follows from its id alone and the field
 * widths must not change.
 */
#include "tools/sampledata/lib/tiledata_writer.h"

#include <cstring>

#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/item_window_tiles.h"

namespace sampledata {
namespace {

void Le16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x & 0xFF));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void Le32(std::vector<uint8_t>& v, uint32_t x) {
  for (int shift = 0; shift < 32; shift += 8) v.push_back(static_cast<uint8_t>((x >> shift) & 0xFF));
}
// Writes exactly 20 bytes whatever the input: shorter names are zero padded, longer ones are cut
// and then have no terminator, and a null name gives 20 zeros.
void Name20(std::vector<uint8_t>& v, const char* name) {
  std::size_t n = name ? std::strlen(name) : 0;
  for (std::size_t i = 0; i < 20; ++i) v.push_back(i < n ? static_cast<uint8_t>(name[i]) : 0);
}

}  // namespace

const std::vector<SampleLandTile>& SampleLandTiles() {
  static const std::vector<SampleLandTile> t = {
      {1, 0, 1, "grass"},      {2, 0, 0, "void"},           {3, 0, 3, "sand"},
      {4, 0x40, 4, "water"},   {5, 0, 2, "dirt"},
      {22, 0x40, 0, "water"},  {168, 0x40, 0, "water"},     {197, 0, 197, "forest"},
      {580, 0x40, 0, "cave"},  {1000, 0x80, 1000, "rock"},
  };
  return t;
}

const std::vector<SampleItemTile>& SampleItemTiles() {
  using namespace tile;
  // The values are positional: id, flags, weight, quality, value, hue, extra, height, name,
  // animation. The bread row thus has value 7, hue 33, extra 9 and height 0. Rows that stop at the
  // name keep animation 0.
  static const std::vector<SampleItemTile> t = {
      {kWall, 0x40 | 0x2000, 255, 0, 0, 0, 0, 20, "stone wall"},
      {kCrate, 0x200000 | 0x200, 255, 0, 0, 0, 0, 8, "crate"},
      {kStair, 0x400 | 0x200, 255, 0, 0, 0, 0, 10, "stairs"},
      {kSortLower, 0x1, 255, 0, 0, 0, 0, 0, "rug"},
      {kFlatTile, 0, 255, 0, 0, 0, 0, 0, "floor"},
      {kWoodFloor, 0x200, 255, 0, 0, 0, 0, 0, "wooden floor"},
      {kMast, 0x40, 255, 0, 0, 0, 0, 30, "mast"},
      {kBook, 0x4000, 1, 0, 0, 0, 0, 1, "book"},
      {kTree, 0x20000 | 0x40, 255, 0, 0, 0, 0, 30, "tree"},
      {kBackpack, 0x200000 | 0x4000, 3, 0, 0, 0, 0, 2, "backpack"},
      {kCoins, 0x800, 0, 0, 1, 0, 0, 0, "gold coin%s%"},
      {kArrows, 0x800 | 0x8000, 0, 0, 1, 0, 0, 0, "arrow%s%"},
      {kLantern, 0x800000 | 0x4000, 2, 2, 0, 0, 0, 2, "lantern"},
      {kWaterWheel, 0x1000000 | 0x40, 255, 0, 0, 0, 0, 20, "water wheel"},
      {kMap, 0x100000 | 0x200000 | 0x4000, 1, 0, 0, 0, 0, 0, "map"},
      {kHeavyAnvil, 0x40 | 0x8000, 255, 0, 0, 0, 0, 5, "anvil"},
      {kCorpse, 0x200000, 255, 0, 0, 0, 0, 6, "corpse"},
      {kSpellbook, 0x200000, 3, 0, 0, 0, 0, 1, "spellbook"},
      {kTome, 0x4000, 2, 0, 0, 0, 0, 1, "tome"},
      {kDyeTub, 0x4000, 10, 0, 0, 0, 0, 6, "dye tub"},
      {kBulletinBoard, 0x200000 | 0x40, 255, 0, 0, 0, 0, 12, "bulletin board"},
      {200, 0x800, 0, 0, 7, 33, 9, 0, "loa%ves/f% of bread"},
      {kChairFacingEast, 0, 255, 0, 0, 0, 0, 5, "chair"},
      {kChairFacingSouth, 0, 255, 0, 0, 0, 0, 5, "chair"},
      {kChairFacingNorth, 0, 255, 0, 0, 0, 0, 5, "chair"},
      {kChairFacingWest, 0, 255, 0, 0, 0, 0, 5, "chair"},
      // The shirt takes only partial hues: its grey cloth is dyed, its trim keeps its colour.
      {kShirt, 0x40000 | 0x400000, 1, 5, 0, 0, 0, 1, "shirt", 405},
      {kPants, 0x400000, 1, 4, 0, 0, 0, 1, "pants", 406},
      {kBoots, 0x400000, 1, 3, 0, 0, 0, 1, "boots", 407},
      {kHat, 0x400000, 1, 6, 0, 0, 0, 1, "hat", 408},
      {kCloak, 0x400000, 1, 20, 0, 0, 0, 1, "cloak", 409},
      {kSword, 0x400000, 6, 1, 0, 0, 0, 1, "sword", 410},
      {kHorseMount, 0, 255, 25, 0, 0, 0, 0, "horse", 204},
  };
  return t;
}

std::vector<uint8_t> BuildTileData() {
  std::vector<uint8_t> out;
  // A land record takes 4 + 2 + 20 = 26 bytes, so a group is 4 + 32 * 26 = 836. An item record
  // takes 37 bytes, so a group is 4 + 32 * 37 = 1188.
  out.reserve(512 * 836 + 512 * 1188);
  std::vector<const SampleLandTile*> land(16384, nullptr);
  // Ids index the array without a check and must stay below 16384. The stored pointers remain
  // valid because the table is a function-local static that is not changed after it is built.
  for (const auto& l : SampleLandTiles()) land[l.id] = &l;
  std::vector<const SampleItemTile*> item(16384, nullptr);
  for (const auto& i : SampleItemTiles()) item[i.id] = &i;
  // These come after the sample items, so a tile with the same id replaces the earlier one.
  for (const auto& i : LightAndEffectTiles()) item[i.id] = &i;

  for (int group = 0; group < 512; ++group) {
    Le32(out, static_cast<uint32_t>(group));
    for (int k = 0; k < 32; ++k) {
      // Land id 168 is met at group 5, k 8 (5 * 32 + 8), and so starts at byte 5 * 836 + 4 + 8 *
      // 26 = 4392.
      const SampleLandTile* l = land[static_cast<std::size_t>(group * 32 + k)];
      Le32(out, l ? l->flags : 0);
      Le16(out, l ? l->texture : 0);
      Name20(out, l ? l->name : nullptr);
    }
  }
  for (int group = 0; group < 512; ++group) {
    // Group numbers run on from the land part, so the item groups are headed 512 to 1023.
    Le32(out, static_cast<uint32_t>(512 + group));
    for (int k = 0; k < 32; ++k) {
      const SampleItemTile* i = item[static_cast<std::size_t>(group * 32 + k)];
      Le32(out, i ? i->flags : 0);
      out.push_back(i ? i->weight : 0);
      out.push_back(i ? i->quality : 0);
      Le32(out, i ? i->value : 0);
      // The record puts the animation before hue and extra, whereas the struct holds it last.
      Le16(out, i ? i->animation : 0);  // extra1
      Le16(out, i ? i->hue : 0);
      Le16(out, i ? i->extra : 0);
      out.push_back(i ? i->height : 0);
      Name20(out, i ? i->name : nullptr);
    }
  }
  // Must follow both loops, because it works on the finished image.
  PatchItemWindowTiles(out);
  return out;
}

bool WriteTileData(const std::string& folder) { return WriteFile(folder, "tiledata.mul", BuildTileData()); }

}  // namespace sampledata
