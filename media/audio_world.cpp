#include "media/audio_world.h"

#include <algorithm>
#include <cstdlib>

#include "world/mobile.h"
#include "world/player_object.h"

namespace {
AudioWorldProvider& Provider() {
  static AudioWorldProvider p;
  return p;
}
}  // namespace

void SetAudioWorldProvider(AudioWorldProvider provider) { Provider() = std::move(provider); }

AudioWorldView CurrentAudioWorld() {
  if (Provider()) return Provider()();
  const CPlayerMobile* player = ThePlayer();
  if (!player) return {};
  return {true, player->locX, player->locY, player->warMode != 0};
}

int AudioCellDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }
