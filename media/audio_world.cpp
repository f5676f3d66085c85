#include "media/audio_world.h"

#include <algorithm>
#include <cstdlib>

#include "world/mobile.h"
#include "world/player_object.h"

AudioWorldHooks& AudioWorld() { return HookTableInstance<AudioWorldHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (AudioWorld(), true);

AudioWorldView CurrentAudioWorld() { return AudioWorld().view(); }

AudioWorldView PlayerAudioWorld() {
  const CPlayerMobile* player = ThePlayer();
  if (!player) return {};
  return {true, player->locX, player->locY, player->warMode != 0};
}

int AudioCellDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }
