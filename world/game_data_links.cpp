#include "world/game_data_links.h"

namespace {
WorldDataOverrides& Overrides() {
  static WorldDataOverrides o;
  return o;
}
WorldOptions& Options() {
  static WorldOptions o;
  return o;
}
uint32_t& RandomState() {
  static uint32_t s = 1;
  return s;
}
}  // namespace

bool LookupArtDef(uint16_t key, ArtDefHit* out) {
  if (Overrides().artDef) return Overrides().artDef(key, out);
  return false;
}

uint16_t AliasDrawGraphic(uint16_t graphic) {
  ArtDefHit hit;
  if (LookupArtDef(static_cast<uint16_t>(0x4000 + (graphic & 0x3FFF)), &hit)) return hit.alias & 0x3FFF;
  return graphic & 0x3FFF;
}

int CurrentSeasonNumber() { return Overrides().season ? Overrides().season() : 1; }

uint16_t SeasonStaticArtId(uint16_t art) {
  return Overrides().seasonStaticArt ? Overrides().seasonStaticArt(art) : art;
}

int BodyTypeOf(int body) { return Overrides().bodyType ? Overrides().bodyType(body) : 4; }
bool BodyIsHuman(int body) { return BodyTypeOf(body) == 3; }
bool BodyInSetD(int body) {
  static const int ranges[][2] = {{4, 6},   {9, 10},   {12, 12},   {30, 30},   {38, 40}, {43, 43}, {46, 46},
                                  {49, 49}, {59, 62},  {67, 67},   {73, 73},   {102, 104}, {106, 106},
                                  {130, 130}, {753, 755}, {758, 758}};
  for (const auto& r : ranges)
    if (body >= r[0] && body <= r[1]) return true;
  return false;
}
bool BodyInSetE(int body) {
  static const int ranges[][2] = {{5, 6},   {23, 23}, {25, 25}, {27, 27}, {29, 29},   {34, 34},  {37, 37},
                                  {52, 52}, {63, 65}, {81, 81}, {88, 88}, {97, 100}, {127, 127}, {133, 134}};
  for (const auto& r : ranges)
    if (body >= r[0] && body <= r[1]) return true;
  return false;
}
bool BodyInSetF(int body) { return body == 206 || body == 215; }
int BodyAlias(int body) { return body; }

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

void AdvanceAnimatedArt() {}

WorldOptions& WorldOptionsRef() { return Options(); }

int WorldRandom() {
  if (Overrides().random) return Overrides().random();
  RandomState() = RandomState() * 214013u + 2531011u;
  return static_cast<int>((RandomState() >> 16) & 0x7FFF);
}

WorldDataOverrides& WorldDataForTests() { return Overrides(); }
void ResetWorldDataForTests() {
  Overrides() = WorldDataOverrides{};
  Options() = WorldOptions{};
  RandomState() = 1;
}
