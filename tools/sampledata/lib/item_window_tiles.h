#pragma once
// The tile data of the things the item windows show, written over the sample's "tiledata.mul"
// image: the backpack's worn picture, the bag, the shirt and the trousers (worn on layers 5 and 4),
// the apples and the vendor's list containers (graphic 11000).
#include <cstdint>
#include <vector>

namespace sampledata {

namespace tile {
constexpr uint16_t kBag = 3702;
constexpr uint16_t kWornShirt = 5399;
constexpr uint16_t kWornTrousers = 5422;
constexpr uint16_t kApple = 2512;
constexpr uint16_t kShopContainer = 11000;
}  // namespace tile

void PatchItemWindowTiles(std::vector<uint8_t>& tiledata);

}  // namespace sampledata
