#include "world/game_data_links.h"

#include "core/random.h"
#include "world/anim_data.h"
#include "world/body_types.h"
#include "world/def_tables.h"
#include "world/seasons.h"

namespace {
WorldDataOverrides& Overrides() {
  static WorldDataOverrides o;
  return o;
}
WorldOptions& Options() {
  static WorldOptions o;
  return o;
}
// An id through one of the ".def" tables (the id itself without a table or an entry).
int DefAlias(DefKind kind, int id) {
  DefTable* t = DefTableSet::Table(kind);
  if (!t || id < 0 || id > 0xFFFF) return id;
  return t->GetAlias(static_cast<uint16_t>(id), 0);
}
}  // namespace

bool LookupArtDef(uint16_t key, ArtDefHit* out) {
  if (Overrides().artDef) return Overrides().artDef(key, out);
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

int CurrentSeasonNumber() { return Overrides().season ? Overrides().season() : CurrentSeason(); }

uint16_t SeasonStaticArtId(uint16_t art) {
  return Overrides().seasonStaticArt ? Overrides().seasonStaticArt(art) : SeasonStaticArt(art);
}

int BodyTypeOf(int body) { return Overrides().bodyType ? Overrides().bodyType(body) : GetBodyType(body); }
bool BodyIsHuman(int body) { return BodyTypeOf(body) == 3; }
bool BodyInSetD(int body) { return IsBodySetD(body); }
bool BodyInSetE(int body) { return IsBodySetE(body); }
bool BodyInSetF(int body) { return IsBodySetF(body); }
int BodyAlias(int body) { return DefAlias(DefKind::Body, body); }

MovementEntry MovementTableEntry(int body) {
  if (body < 0 || body > 999) return MovementEntry{};  // the table holds bodies 0 to 999
  if (Overrides().movement) return Overrides().movement(body);
  return MovementEntry{};
}

const ArtImage* LookupArtImage(int32_t artId) {
  return Overrides().artImage ? Overrides().artImage(artId) : nullptr;
}
bool ArtImageSize(int32_t artId, int32_t& w, int32_t& h) {
  return Overrides().artSize ? Overrides().artSize(artId, w, h) : false;
}
bool GumpArtSize(int32_t gumpId, int32_t& w, int32_t& h) {
  return Overrides().gumpSize ? Overrides().gumpSize(gumpId, w, h) : false;
}

void AdvanceAnimatedArt() { animCrap::Update(); }

WorldOptions& WorldOptionsRef() { return Options(); }

int WorldRandom() {
  if (Overrides().random) return Overrides().random();
  return NextRandom();
}

WorldDataOverrides& WorldDataForTests() { return Overrides(); }
void ResetWorldDataForTests() {
  Overrides() = WorldDataOverrides{};
  Options() = WorldOptions{};
  ResetRandomForTests();
}
