/*
 * Overwrites chosen item records inside a finished tile data image, in place and without changing
 * its size. Each table row is turned into a byte offset, and its numbers are written low byte
 * first at fixed places in the record.
 */
#include "tools/sampledata/lib/item_window_tiles.h"

#include <algorithm>
#include <cstring>

#include "tools/sampledata/lib/item_window_art.h"
#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {
namespace {

constexpr std::size_t kLandPart = 512 * (4 + 32 * 26);
constexpr std::size_t kItemGroup = 4 + 32 * 37;

struct TilePatch {
  uint16_t id;
  bool whole;  // false: only the animation word
  uint32_t flags;
  uint8_t weight, quality;
  uint16_t animation;
  uint8_t height;
  const char* name;
};

constexpr uint32_t kWearable = 0x400000, kPartialHue = 0x40000, kContainer = 0x200000, kStackable = 0x800;
constexpr uint32_t kArticleA = 0x4000;

constexpr TilePatch kPatches[] = {
    {tile::kBackpack, false, 0, 0, 0, kBackpackAnimation, 0, nullptr},
    {tile::kBag, true, kContainer | kArticleA, 2, 0, 0, 2, "bag"},
    {tile::kWornShirt, true, kWearable | kPartialHue | kArticleA, 1, 5, kShirtAnimation, 1, "shirt"},
    {tile::kWornTrousers, true, kWearable, 1, 4, kTrousersAnimation, 1, "long pants"},
    {tile::kApple, true, kStackable, 1, 0, 0, 1, "apple%s%"},
    {tile::kShopContainer, true, kContainer, 255, 0, 0, 0, "shop list"},
};

void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

void PatchItemWindowTiles(std::vector<uint8_t>& image) {
  for (const TilePatch& p : kPatches) {
    // Records lie 32 to a group behind a 4-byte group head: id 3702 is record 22 of group 115, so
    // it starts at 428032 + 115 * 1188 + 4 + 22 * 37 = 565470.
    const std::size_t at = kLandPart + (p.id / 32u) * kItemGroup + 4 + (p.id % 32u) * 37;
    if (at + 37 > image.size()) continue;
    Put16(image, at + 10, p.animation);
    // Rows that are not whole may carry a null name, so they have to stop before strlen.
    if (!p.whole) continue;
    Put16(image, at, p.flags & 0xFFFF);
    Put16(image, at + 2, p.flags >> 16);
    image[at + 4] = p.weight;
    image[at + 5] = p.quality;
    image[at + 16] = p.height;
    // Zero-filled first, so that a short name also clears the tail of the old one; a name of 20
    // bytes would fill the field with no terminator.
    char name[20] = {};
    std::memcpy(name, p.name, std::min(std::strlen(p.name), sizeof name));
    std::memcpy(image.data() + at + 17, name, sizeof name);
  }
}

}  // namespace sampledata
