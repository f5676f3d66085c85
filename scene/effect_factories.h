#pragma once
// Where graphical effects come from: the server's effect packets (graphical, hued, particle, drag)
// through these factories, explosions, lightning of the weather and the replays of sequences.
// While a sequence is being recorded NewGraphicEffect and NewHuedEffect make nothing and record a
// command instead; the drag effects are never recorded.
#include <cstdint>

#include "scene/missile_gump.h"

class CMobile;

// Effect kinds of the packets.
namespace effect_kind {
constexpr uint8_t kMoving = 0;
constexpr uint8_t kLightning = 1;
constexpr uint8_t kAtPlace = 2;
constexpr uint8_t kOnMobile = 3;
}  // namespace effect_kind

// What an effect packet asks for, besides its two mobiles.
struct EffectRequest {
  uint8_t kind = 0;
  uint32_t graphic = 0;
  TilePoint sourcePlace;
  TilePoint targetPlace;
  uint8_t speed = 0;
  uint8_t duration = 0;
  uint8_t reverse = 0;
  uint8_t pingPong = 0;
  uint8_t fixedDirection = 0;
  uint8_t explode = 0;
  uint32_t hue = 0;
  uint32_t blendLevel = 0;
};

// The graphical effect packet: kind 0 flies from the source mobile (or place) to the target mobile
// (or place), 1 strikes lightning on the source mobile, 2 plays at the source place, 3 on the source
// mobile; kinds 1 and 3 without a source mobile and any other kind make nothing. Hue and blend
// level are not used.
void NewGraphicEffect(const EffectRequest& request, CMobile* source, CMobile* target);
// The hued and particle effect packets: the same with the request's hue and blend level.
void NewHuedEffect(const EffectRequest& request, CMobile* source, CMobile* target);
// Builds and adds the effect a request names without recording (the factories and the sequence
// replays); null when it names none.
CMissileGump* MakeEffect(const EffectRequest& request, CMobile* source, CMobile* target, bool hued);

// The drag animation packet's flights (speed 5, fixed direction, no explosion from the packet).
void NewDragEffectLocToLoc(uint32_t graphic, const TilePoint& from, const TilePoint& to, uint8_t speed,
                           bool fixedDirection, bool explode);
void NewDragEffectLocToObj(uint32_t graphic, const TilePoint& from, CMobile* to, uint8_t speed, bool fixedDirection,
                           bool explode);
void NewDragEffectObjToLoc(uint32_t graphic, CMobile* from, const TilePoint& to, uint8_t speed, bool fixedDirection,
                           bool explode);
void NewDragEffectObjToObj(uint32_t graphic, CMobile* from, CMobile* to, uint8_t speed, bool fixedDirection,
                           bool explode);
