#include "media/audio_world.h"

#include <algorithm>
#include <cstdlib>

namespace {
AudioWorldProvider& Provider() {
  static AudioWorldProvider p;
  return p;
}
}  // namespace

void SetAudioWorldProvider(AudioWorldProvider provider) { Provider() = std::move(provider); }

AudioWorldView CurrentAudioWorld() { return Provider() ? Provider()() : AudioWorldView{}; }

int AudioCellDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }
