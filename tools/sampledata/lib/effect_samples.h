#pragma once
// The sample installation's lamps, torch, effects and weather art: tile data for a lamp in each
// light colour's graphic range (its quality byte the light id), a torch whose light id is in its
// quality and extra words (a worn light reads extra), item art for each of them and for the
// effects (a pointed missile, a looping burst, the two explosions, an effect framed by its quality
// byte), their animation data, and the gump art of lightning (20000-20009) and snow (6000, 6001).
#include <cstdint>
#include <map>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/verdata_reader.h"

namespace sampledata {

namespace light_tile {
constexpr uint16_t kOrangeLamp = 2560;
constexpr uint16_t kTorch = 2578;  // orange, worn
constexpr uint16_t kSoftOrangeLamp = 3555;
constexpr uint16_t kDimWhiteLamp = 3630;
constexpr uint16_t kRedLamp = 3633;
constexpr uint16_t kVioletLamp = 3680;
constexpr uint16_t kBlueLamp = 3948;
constexpr uint16_t kYellowLamp = 4017;
constexpr uint16_t kSoftYellowLamp = 5703;
constexpr uint16_t kGreenLamp = 7885;
// The light ids the sample's lamps and torch carry.
constexpr uint8_t kLampLight = 30;
constexpr uint8_t kTorchLight = 24;
}  // namespace light_tile

namespace effect_art {
constexpr uint16_t kExplosionAtPlace = 14001;   // nine frames by animation data
constexpr uint16_t kExplosionAtObject = 14027;  // nine frames by animation data
constexpr uint16_t kMissile = 14100;            // one frame, pointed to the left
constexpr uint16_t kLoopingBurst = 14200;       // six frames by animation data
constexpr uint16_t kQualityFramed = 14300;      // four frames by its quality byte
constexpr int kLightningFrames = 10;
constexpr uint32_t kLightningGump = 20000;
constexpr uint32_t kSnowRedrawGump = 6000;
constexpr uint32_t kSnowflakeGump = 6001;
}  // namespace effect_art

// Every lamp of the sample, one per light colour (the white one is the sample's lantern).
const std::vector<uint16_t>& SampleLamps();

// The item tiles of the lamps, the torch and the effects.
const std::vector<SampleItemTile>& LightAndEffectTiles();
// Their item art into the art file being made.
void AddLightAndEffectArt(IndexedFile& art);
// The animation data of the effects.
void AddEffectAnimData(std::map<int, AnimDataRecord>& entries);
// The gump art of lightning and snow.
void AddWeatherGumpArt(IndexedFile& gumps);

}  // namespace sampledata
