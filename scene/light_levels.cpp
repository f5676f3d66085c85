/*
 * Keeps the global and personal light levels and turns them, with the dark nights setting and the
 * player's body, into the one darkness a light pass starts from.
 */
#include "scene/light_levels.h"

#include <algorithm>

#include "core/config.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/world_actions.h"

int32_t& GlobalLightLevel() {
  static int32_t level = 0;
  return level;
}

int32_t& PersonalLightLevel() { return ProgramLightLevel(); }

void ResetLightLevels() {
  GlobalLightLevel() = 0;
  PersonalLightLevel() = 0;
}

int32_t LightPassLevelFor(int32_t global, int32_t personal, bool darkNights, bool playerSeesInTheDark) {
  int32_t d = global - personal;
  int32_t level;
  if (darkNights && global >= 13) {
    // A personal light stronger than the night gives no darkness: squaring a negative difference
    // would make more light darker.
    d = std::max(d, 0);
    // The shift halves d rounding down: d = 1 gives 0, d = 4 gives 8, d = 5 gives 10, and from d =
    // 6 (18) on the level is 24.
    const int32_t product = d * (d >> 1);
    level = product > 16 ? 24 : std::clamp(product, 0, 31);
  } else {
    level = std::clamp(d, 0, 31);
  }
  if (level > 0 && playerSeesInTheDark) level = 0;
  return level;
}

int32_t LightPassLevel() {
  const CPlayerMobile* player = ThePlayer();
  return LightPassLevelFor(GlobalLightLevel(), PersonalLightLevel(), Config().darkNights,
                           player && player->IsAltHumanBody());
}
