/*
 * Turns effect requests into missile gumps. NewGraphicEffect and NewHuedEffect share NewEffect,
 * which checks the request and then either appends it to the sequence being recorded or passes it
 * to MakeEffect. A replay calls MakeEffect directly with the mobiles it has resolved, so playing a
 * sequence does not record its effects again. The drag functions go through Fly, which builds its
 * gump without asking about a recording.
 */
#include "scene/effect_factories.h"

#include "scene/effect_sequence.h"
#include "world/mobile.h"

namespace {

// The command type a request records as (the hued forms 9 later).
SequenceCommandType CommandTypeOf(const EffectRequest& r, const CMobile* source, const CMobile* target, bool hued) {
  // Moving types count up from 3, with 2 added for a source mobile and 1 for a target mobile:
  // mobile to place is 3 + 2 = 5, and its hued form 14.
  uint32_t type = 0;
  switch (r.kind) {
    case effect_kind::kMoving: type = 3 + (source ? 2u : 0u) + (target ? 1u : 0u); break;
    case effect_kind::kLightning: type = 2; break;
    case effect_kind::kAtPlace: type = 0; break;
    default: type = 1; break;
  }
  return static_cast<SequenceCommandType>(type + (hued ? 9u : 0u));
}

void NewEffect(const EffectRequest& request, CMobile* source, CMobile* target, bool hued) {
  // Unknown kinds must stop before the recording branch, because CommandTypeOf would file them
  // under its default, a burst on a mobile.
  if (request.kind > effect_kind::kOnMobile) return;
  if ((request.kind == effect_kind::kLightning || request.kind == effect_kind::kOnMobile) && !source) return;
  if (IsRecordingSequence()) {
    SequenceCommand c;
    c.type = CommandTypeOf(request, source, target, hued);
    // A burst at a place names no mobile: a source the packet happened to name is not kept, so
    // its leaving the world does not skip the burst.
    c.source = request.kind == effect_kind::kAtPlace ? MobileRef{} : RefOf(source);
    // Only a flight uses its target. Keeping one for another kind would let that mobile's absence
    // skip the command.
    c.target = request.kind == effect_kind::kMoving ? RefOf(target) : MobileRef{};
    // The request is copied whole, hue included, even for a plain effect; the command type tells
    // the replay whether to use the hue.
    c.effect = request;
    RecordSequenceCommand(c);
    return;
  }
  MakeEffect(request, source, target, hued);
}

void Fly(const EffectEnd& from, const EffectEnd& to, uint32_t graphic, uint8_t speed, bool fixedDirection,
         bool explode) {
  // Hue and blend level are fixed at 0, so drag flights are drawn plain.
  auto* e = new CMissileGump(from, to, EffectLook{graphic, 0, 0}, speed, fixedDirection, explode);
  e->AddGump(nullptr, 1);
}

}  // namespace

CMissileGump* MakeEffect(const EffectRequest& r, CMobile* source, CMobile* target, bool hued) {
  // A plain effect ignores any hue or blend level the request carries.
  const EffectLook look{r.graphic, hued ? r.hue : 0, hued ? r.blendLevel : 0};
  const BurstTiming timing{r.speed, r.duration, r.reverse != 0, r.pingPong != 0};
  CMissileGump* e = nullptr;
  switch (r.kind) {
    case effect_kind::kMoving:
      e = new CMissileGump(EffectEnd{source, r.sourcePlace}, EffectEnd{target, r.targetPlace}, look, r.speed,
                           r.fixedDirection != 0, r.explode != 0);
      break;
    case effect_kind::kLightning:
      e = CMissileGump::Lightning(source);
      break;
    case effect_kind::kAtPlace:
      e = new CMissileGump(r.sourcePlace, look, timing);
      break;
    case effect_kind::kOnMobile:
      // Checked here too, since MakeEffect can be called without passing through NewEffect.
      if (source) e = new CMissileGump(source, look, timing);
      break;
    default:
      break;
  }
  if (e) e->AddGump(nullptr, 1);
  // The gump is already added when the caller gets it, which lets a sequence attach itself to the
  // running effect.
  return e;
}

void NewGraphicEffect(const EffectRequest& request, CMobile* source, CMobile* target) {
  NewEffect(request, source, target, false);
}

void NewHuedEffect(const EffectRequest& request, CMobile* source, CMobile* target) {
  NewEffect(request, source, target, true);
}

void NewDragEffectLocToLoc(uint32_t graphic, const TilePoint& from, const TilePoint& to, uint8_t speed,
                           bool fixedDirection, bool explode) {
  // Each end names either a mobile or a place; the other half stays null or default.
  Fly(EffectEnd{nullptr, from}, EffectEnd{nullptr, to}, graphic, speed, fixedDirection, explode);
}

void NewDragEffectLocToObj(uint32_t graphic, const TilePoint& from, CMobile* to, uint8_t speed, bool fixedDirection,
                           bool explode) {
  Fly(EffectEnd{nullptr, from}, EffectEnd{to, {}}, graphic, speed, fixedDirection, explode);
}

void NewDragEffectObjToLoc(uint32_t graphic, CMobile* from, const TilePoint& to, uint8_t speed, bool fixedDirection,
                           bool explode) {
  Fly(EffectEnd{from, {}}, EffectEnd{nullptr, to}, graphic, speed, fixedDirection, explode);
}

void NewDragEffectObjToObj(uint32_t graphic, CMobile* from, CMobile* to, uint8_t speed, bool fixedDirection,
                           bool explode) {
  Fly(EffectEnd{from, {}}, EffectEnd{to, {}}, graphic, speed, fixedDirection, explode);
}
