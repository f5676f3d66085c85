#include "world/game_data_links.h"

#include "core/random.h"
#include "world/anim_data.h"
#include "world/body_types.h"
#include "world/def_tables.h"

WorldDataLinks& WorldData() { return HookTableInstance<WorldDataLinks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WorldData(), true);

bool LookupArtDef(uint16_t key, ArtDefHit* out) { return WorldData().artDef(key, out); }

bool ArtDefTableEntry(uint16_t key, ArtDefHit* out) {
  DefTable* t = DefTableSet::Table(DefKind::Art);
  const DefEntry* e = t ? t->FindEntry(key) : nullptr;
  if (!e) return false;
  if (out) {
    out->alias = t->GetAlias(key, 0);
    out->hue = e->hue;
  }
  return true;
}

uint16_t AliasDrawGraphic(uint16_t graphic) {
  ArtDefHit hit;
  if (LookupArtDef(static_cast<uint16_t>(0x4000 + (graphic & 0x3FFF)), &hit)) return hit.alias & 0x3FFF;
  return graphic & 0x3FFF;
}

int CurrentSeasonNumber() { return WorldData().season(); }

uint16_t SeasonStaticArtId(uint16_t art) { return WorldData().seasonStaticArt(art); }

int BodyTypeOf(int body) { return WorldData().bodyType(body); }
bool BodyIsHuman(int body) { return BodyTypeOf(body) == 3; }
bool BodyInSetD(int body) { return IsBodySetD(body); }
bool BodyInSetE(int body) { return IsBodySetE(body); }
bool BodyInSetF(int body) { return IsBodySetF(body); }
int BodyAlias(int body) { return DefTableSet::Alias(DefKind::Body, body); }

MovementEntry MovementTableEntry(int body) {
  if (body < 0 || body > 999) return MovementEntry{};  // the table holds bodies 0 to 999
  return WorldData().movement(body);
}

const ArtImage* LookupArtImage(int32_t artId) { return WorldData().artImage(artId); }
bool ArtImageSize(int32_t artId, int32_t& w, int32_t& h) { return WorldData().artSize(artId, w, h); }
bool GumpArtSize(int32_t gumpId, int32_t& w, int32_t& h) { return WorldData().gumpSize(gumpId, w, h); }

void AdvanceAnimatedArt() { animCrap::Update(); }

int WorldRandom() { return WorldData().random(); }

void world_data::ResetForTests() {
  WorldData().ResetForTests();
  random_generator::ResetForTests();
}
