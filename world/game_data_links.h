#pragma once
// What the world objects ask of the game data, in one place: the "art.def" aliases and hues, the
// season, the body types, the per-body movement table, the art sizes and the random numbers. The
// options the object code reads ("TreeCanopies", "Footsteps") are the configuration's own.
//
// The replaceable answers are the entries of the WorldData table, which the program's wiring fills
// from the game-data tables, the graphic manager's movement table and the art files; tests may
// install answers of their own.
#include <cstdint>

#include "core/hook.h"

struct ArtDefHit {
  uint16_t alias = 0;  // the chosen alternative (the key itself when the entry lists none)
  int32_t hue = 0;     // the entry's hue
};

// The "art.def" entry for key (item art ids + 0x4000); false when there is none.
bool LookupArtDef(uint16_t key, ArtDefHit* out);
// `drawGraphic` rule: the alternative of 0x4000 + graphic masked to 14 bits, else graphic.
uint16_t AliasDrawGraphic(uint16_t graphic);

int CurrentSeasonNumber();
uint16_t SeasonStaticArtId(uint16_t art);

int BodyTypeOf(int body);
bool BodyIsHuman(int body);
bool BodyInSetD(int body);
bool BodyInSetE(int body);
bool BodyInSetF(int body);
// The body through "body.def" (the body itself without an entry).
int BodyAlias(int body);

struct MovementEntry {
  int8_t walk = 4;
  int8_t run = 2;
};
// Frames a step takes for a body 0 to 999 (others answer the defaults).
MovementEntry MovementTableEntry(int body);

// The art image of an art id from the art file (null when the entry is absent).
struct ArtImage;
const ArtImage* LookupArtImage(int32_t artId);
// Width and height of an art image or gump art image; false when there is none.
bool ArtImageSize(int32_t artId, int32_t& width, int32_t& height);
bool GumpArtSize(int32_t gumpId, int32_t& width, int32_t& height);

// One step of the animated art frames (the animated-art table's update).
void AdvanceAnimatedArt();

// A random number 0 to 32767 from the program's generator.
int WorldRandom();

struct WorldDataLinks : HookTable {
  WorldDataLinks() : HookTable("WorldData") {}
  Hook<bool(uint16_t key, ArtDefHit* out)> artDef{this, "artDef"};
  Hook<int()> season{this, "season"};
  Hook<uint16_t(uint16_t art)> seasonStaticArt{this, "seasonStaticArt"};
  Hook<int(int body)> bodyType{this, "bodyType"};
  // Asked for bodies 0 to 999 only.
  Hook<MovementEntry(int body)> movement{this, "movement"};
  Hook<int()> random{this, "random"};
  // The image stays valid until the next art lookup.
  Hook<const ArtImage*(int32_t artId)> artImage{this, "artImage"};
  Hook<bool(int32_t artId, int32_t& width, int32_t& height)> artSize{this, "artSize"};
  Hook<bool(int32_t gumpId, int32_t& width, int32_t& height)> gumpSize{this, "gumpSize"};
};
WorldDataLinks& WorldData();

// The "art.def" table's entry for key, the program's answer of WorldData().artDef.
bool ArtDefTableEntry(uint16_t key, ArtDefHit* out);

// Tests: every entry empty and the generator at its start.
namespace world_data {
void ResetForTests();
}  // namespace world_data
