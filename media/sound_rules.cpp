/*
 * Turns distances, offsets and ranges into the volume, pan, rate and channel that SoundManager and
 * CStreamBuf use. It keeps no state of its own. Apart from PitchFrequency, which draws on
 * AudioRand, a result depends on the arguments alone.
 */
#include "media/sound_rules.h"

#include <algorithm>
#include <cmath>

#include "media/audio_random.h"

namespace sound_rules {

// The pivot is -2500, not 0: attenuation 0 at factor 0.5 gives -1250, and at factor 0 it gives
// -2500 rather than the range's bottom.
int ScaledVolume(int attenuation, float masterFactor) {
  float v = -2500.0f + static_cast<float>(attenuation + 2500) * masterFactor;
  int r = static_cast<int>(std::trunc(v));
  return std::clamp(r, -10000, 0);
}

int PositionalAttenuation(int distance, float scale) {
  float near = std::min(static_cast<float>(distance) / static_cast<float>(kHearingCells), 1.0f);
  return static_cast<int>(std::trunc(near * scale * -2500.0f));
}

int PositionalPan(int dx, int dy, bool reverseSpeakers) {
  float side = std::clamp(static_cast<float>(dx - dy) * 0.5f / static_cast<float>(kHearingCells), -1.0f, 1.0f);
  // dx 9 and dy -9 give side 0.5 and pan 1250.
  int pan = static_cast<int>(std::trunc(side * 2500.0f));
  return reverseSpeakers ? -pan : pan;
}

int PitchFrequency(int pitchRange) {
  int p = std::clamp(pitchRange, 0, 100);
  if (p == 0) return 0;
  // The remainder is at most 99, so d stays within 21827 and the rate never drops below 221; 0
  // would select the buffer's own rate.
  int d = static_cast<int>(std::trunc((AudioRand() % p) * 0.01 * kBaseRate));
  bool up = (AudioRand() & 1) != 0;
  return up ? kBaseRate + d : kBaseRate - d;
}

Choice ChooseChannel(std::span<const ChannelInfo> channels, int id, bool allowDuplicate, int ambientChannel,
                     int outgoingAmbientChannel) {
  const int n = static_cast<int>(channels.size());
  if (!allowDuplicate) {
    for (int i = 0; i < n; ++i)
      if (channels[i].usable && channels[i].soundId == id) return {i, true};
  }
  for (int i = 0; i < n; ++i)
    if (channels[i].usable && channels[i].soundId == 0xFFFF) return {i, false};
  int best = -1;
  // 0 is the loudest a buffer can be, so the first candidate qualifies.
  int bestVolume = 0;
  for (int i = 0; i < n; ++i) {
    if (!channels[i].usable || i == ambientChannel || i == outgoingAmbientChannel) continue;
    if (channels[i].volume <= bestVolume) {
      bestVolume = channels[i].volume;
      best = i;
    }
  }
  return {best, false};
}

}  // namespace sound_rules
