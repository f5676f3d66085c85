/*
 * Swaps land and static art ids for those of the current season through fixed tables. The season
 * is one number shared by the whole file, and both public lookups read it on each call, so a
 * change applies from the next lookup. Static art changes in seasons 0, 2 and 4, so season 1
 * leaves both kinds of id alone. Ids without an entry come back unchanged.
 */
#include "world/seasons.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

int g_season = 1;

using Pair = std::pair<uint16_t, uint16_t>;

// The result is not looked up again. Callers need to pass the original id, because the tables
// differ: in season 2, 3239 gives 3144, but its season 0 replacement 3204 gives 6946.
uint16_t Lookup(std::initializer_list<Pair> table, uint16_t id) {
  for (const Pair& p : table)
    if (p.first == id) return p.second;
  return id;
}

uint16_t WinterLand(uint16_t land) {
  // A run keeps its order, so 197 becomes 282 + 1 = 283. The runs from 196, 248, 1521 and 1529
  // share the targets 282 to 285, so the original id cannot be recovered from the result.
  if (land >= 196 && land <= 199) return static_cast<uint16_t>(282 + (land - 196));
  if (land == 206) return 1472;
  if (land >= 248 && land <= 251) return static_cast<uint16_t>(282 + (land - 248));
  if (land >= 804 && land <= 809) return static_cast<uint16_t>(913 + (land - 804));
  if (land >= 1521 && land <= 1524) return static_cast<uint16_t>(282 + (land - 1521));
  if (land >= 1529 && land <= 1532) return static_cast<uint16_t>(282 + (land - 1529));
  // Six ids fold onto three: 1533 and 1536 both give 283, 1535 and 1538 both give 285.
  if (land >= 1533 && land <= 1538) return static_cast<uint16_t>(283 + (land - 1533) % 3);
  if (land == 1539 || land == 1540) return static_cast<uint16_t>(284 + (land - 1539));
  return land;
}

uint16_t SpringArt(uint16_t art) {
  return Lookup({{3239, 3204}, {3244, 3142}, {3245, 3144}, {3246, 3146}, {3247, 3150}, {3248, 3149},
                 {3253, 3146}, {3254, 3371}, {3340, 3369}, {3341, 3371}, {3342, 3262}, {3343, 3263},
                 {3344, 3264}, {3345, 3207}, {3346, 3128}, {3347, 3375}, {3348, 3371}},
                art);
}

uint16_t FallArt(uint16_t art) {
  return Lookup({{3204, 6946}, {3211, 3270}, {3212, 3270}, {3213, 3270}, {3214, 3270}, {3230, 3391}, {3239, 3144},
                 {3244, 6943}, {3245, 6944}, {3246, 6945}, {3247, 3341}, {3248, 6946}, {3253, 3344}, {3254, 3371},
                 {3271, 3150}, {3278, 3279}, {3281, 3282}, {3284, 3285}, {3291, 3292}, {3294, 3295}, {3297, 3298},
                 {3300, 3301}, {3303, 3304}, {3305, 3391}, {3306, 3392}, {3477, 3479}, {3481, 3483}},
                art);
}

bool OneOf(uint16_t id, std::initializer_list<uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Ids that share a replacement are tested in groups first; the rest fall through to the pair
// table. For example, 3148 is in no group and gives 6934 there.
uint16_t DesolationArt(uint16_t art) {
  if (OneOf(art, {3127, 3128, 3143, 3146, 3147, 3149, 3212, 3213, 3219, 3220, 3224, 3231, 3232, 3233,
                  3234, 3235, 3236, 3248, 3249, 3250, 3251, 3252, 3255, 3269, 3340, 3341, 3342, 3344,
                  3346, 3347, 3352, 3353, 3373, 3375}))
    return 7086;
  if (OneOf(art, {3141, 3144, 3150, 3205, 3239, 3246, 3247, 3253, 3349, 3369})) return 7068;
  if (OneOf(art, {3142, 3145, 3254})) return 7069;
  if (OneOf(art, {3214, 3225, 3244, 3257, 3258, 3259, 3260, 3261, 3262, 3350})) return 7053;
  if (OneOf(art, {3204, 3211})) return 7044;
  if (OneOf(art, {3345, 3348, 3351})) return 4651;
  return Lookup({{3148, 6934}, {3230, 4482}, {3245, 6881}, {3256, 7402}, {3271, 6925}, {3305, 3799}, {3306, 3391},
                 {3343, 6940}, {3371, 6933}, {7038, 7732}},
                art);
}

}  // namespace

int CurrentSeason() { return g_season; }

void SetCurrentSeason(int season) {
  if (season >= 0 && season <= 4) g_season = season;
}

uint16_t SeasonLandTile(uint16_t land) {
  if (land > 16383 || g_season != 3) return land;
  return WinterLand(land);
}

uint16_t SeasonStaticArt(uint16_t art) {
  switch (g_season) {
    case 0: return SpringArt(art);
    case 2: return FallArt(art);
    case 4: return DesolationArt(art);
    default: return art;
  }
}

void seasons::ResetForTests() { g_season = 1; }
