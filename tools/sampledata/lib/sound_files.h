#pragma once
// The sample installation's sound effects ("soundidx.mul" / "sound.mul"), its ".def" alias files
// for sounds and songs, and its songs under "music\".
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

// One sound entry: a 40-byte header (the name, zero padded) then 16-bit little-endian mono samples.
std::vector<uint8_t> MakeSoundEntry(const std::string& name, const std::vector<int16_t>& samples);

// Generated sounds at 22048 samples per second.
std::vector<int16_t> ToneSamples(double hz, double seconds, double level, double glideTo = 0);
std::vector<int16_t> NoiseBurst(double seconds, double level, uint32_t seed);
std::vector<int16_t> AmbienceLoop(double seconds, uint32_t seed);

struct SoundFile {
  std::vector<uint8_t> index;  // 1146 records of {offset, length, extra}
  std::vector<uint8_t> data;
};
// The sample set: tones, noise bursts and ambience loops at the ids the client plays.
SoundFile MakeSampleSounds();
// The ids the sample set holds (for tests).
std::vector<int> SampleSoundIds();
constexpr int kSampleAmbienceId = 16;

bool WriteSoundFiles(const std::string& folder);
bool WriteDefAliasFiles(const std::string& folder);
bool WriteSongs(const std::string& folder);

}  // namespace sampledata
