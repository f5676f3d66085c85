#pragma once
// The rules of the sound effects that need no device: the master-scaled volume, the positional
// attenuation and pan, the random pitch, and the choice of a channel.
#include <span>

namespace sound_rules {

constexpr int kQuietest = -2500;  // the attenuation of a sound at the edge of hearing
constexpr int kHearingCells = 18;
constexpr int kBaseRate = 22048;

// trunc(-2500 + (a + 2500) x f), computed in float, kept within the buffer's range.
int ScaledVolume(int attenuation, float masterFactor);
// trunc(min(distance / 18, 1) x scale x -2500).
int PositionalAttenuation(int distance, float scale);
// trunc(clamp((dx - dy) x 0.5 / 18, -1, 1) x 2500), mirrored with reversed speakers.
int PositionalPan(int dx, int dy, bool reverseSpeakers);
// 0 (the buffer's own rate) for range 0; else 22048 plus or minus trunc((rand mod p) x 0.01 x 22048),
// the sign from a second random number (odd: up). Ranges are kept within 0 to 100.
int PitchFrequency(int pitchRange);

struct ChannelInfo {
  bool usable = false;  // the channel has a buffer
  int soundId = 0xFFFF;
  int volume = 0;       // the buffer's current volume
};

// The channel for sound `id`: with duplicates refused, the first channel holding it (duplicate set);
// else the first free usable channel; else the quietest usable channel other than the two ambient
// loop channels (the later one on a tie). channel -1 when none can be had.
struct Choice {
  int channel = -1;
  bool duplicate = false;
};
Choice ChooseChannel(std::span<const ChannelInfo> channels, int id, bool allowDuplicate, int ambientChannel,
                     int outgoingAmbientChannel);

}  // namespace sound_rules
