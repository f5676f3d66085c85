/*
 * Gives the audio code its view of the world through a replaceable hook, and its distances through
 * the map manager. PlayerAudioWorld reads the live player object on each call, so nothing is
 * cached between sounds.
 */
#include "media/audio_world.h"

#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"

AudioWorldHooks& AudioWorld() { return HookTableInstance<AudioWorldHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (AudioWorld(), true);

AudioWorldView CurrentAudioWorld() { return AudioWorld().view(); }

AudioWorldView PlayerAudioWorld() {
  const CPlayerMobile* player = ThePlayer();
  // The default view has no player, cell 0, 0 and no war mode.
  if (!player) return {};
  return {true, player->locX, player->locY, player->warMode != 0};
}

int AudioCellDistance(int x1, int y1, int x2, int y2) { return MapManager::GetDistance({x1, y1}, {x2, y2}); }

void AudioCellOffset(int fromX, int fromY, int toX, int toY, int& dx, int& dy) {
  const MapPoint d = MapManager::GetOffset({fromX, fromY}, {toX, toY});
  dx = d.x;
  dy = d.y;
}
