#pragma once
// The sample "tiledata.mul": 512 groups of 32 land records, then 512 groups of 32 item records,
// little-endian, with a handful of named tiles the tests and the sample world use.
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

struct SampleLandTile {
  uint16_t id;
  uint32_t flags;
  uint16_t texture;
  const char* name;
};

struct SampleItemTile {
  uint16_t id;
  uint32_t flags;
  uint8_t weight;
  uint8_t quality;  // the layer of a worn item, the light shape of a light source
  uint32_t value;
  uint16_t hue;
  uint16_t extra;
  uint8_t height;
  const char* name;
  uint16_t animation = 0;  // the animation id of a worn item or a mount (the record's extra1 word)
};

// Item ids of the sample tiles.
namespace tile {
constexpr uint16_t kWall = 100;         // impassable, 20 high
constexpr uint16_t kCrate = 101;        // container, 8 high
constexpr uint16_t kStair = 102;        // stair, 10 high
constexpr uint16_t kSortLower = 103;    // sort-lower flag, no height
constexpr uint16_t kFlatTile = 104;     // no flags, no height
constexpr uint16_t kWoodFloor = 105;    // a surface to stand on, no height
constexpr uint16_t kMast = 106;         // impassable, 30 high
constexpr uint16_t kBook = 0x0FEF;      // plain item, 1 high
constexpr uint16_t kTree = 3240;        // foliage, 30 high
constexpr uint16_t kBackpack = 3701;    // container
constexpr uint16_t kCoins = 3821;       // stackable with stack art
constexpr uint16_t kArrows = 3903;      // stackable, plural name parts
constexpr uint16_t kLantern = 2594;     // light source (quality 2)
constexpr uint16_t kWaterWheel = 6000;  // animated
constexpr uint16_t kMap = 5355;         // course map (and container flag)
constexpr uint16_t kHeavyAnvil = 4015;  // weight 255
constexpr uint16_t kCorpse = 8198;      // container
constexpr uint16_t kBread = 200;        // stackable without stack art: a pile is drawn twice
constexpr uint16_t kSpellbook = 3834;   // container whose spells keep the order of their numbers
constexpr uint16_t kTome = 4080;        // a book the server keeps read-only
constexpr uint16_t kDyeTub = 4011;      // a dye tub
constexpr uint16_t kBulletinBoard = 7774;  // container of its messages
// Chairs: the facing a sitter takes on them.
constexpr uint16_t kChairFacingEast = 2894;
constexpr uint16_t kChairFacingSouth = 2895;
constexpr uint16_t kChairFacingNorth = 2896;
constexpr uint16_t kChairFacingWest = 2897;
// Worn items (layer in the quality byte, animation id in extra1) and a mount.
constexpr uint16_t kShirt = 5399;
constexpr uint16_t kPants = 5422;
constexpr uint16_t kBoots = 5899;
constexpr uint16_t kHat = 5909;
constexpr uint16_t kCloak = 5397;
constexpr uint16_t kSword = 3934;
constexpr uint16_t kHorseMount = 16034;
}  // namespace tile

const std::vector<SampleLandTile>& SampleLandTiles();
const std::vector<SampleItemTile>& SampleItemTiles();

// The whole file image.
std::vector<uint8_t> BuildTileData();
bool WriteTileData(const std::string& folder);

}  // namespace sampledata
