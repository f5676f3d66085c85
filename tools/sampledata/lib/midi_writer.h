#pragma once
// A small Standard MIDI File writer (format 0, one track) for the sample installation's songs and
// for tests.
#include <cstdint>
#include <vector>

namespace sampledata {

struct MidiNote {
  uint32_t start = 0;     // ticks
  uint32_t duration = 0;  // ticks
  uint8_t channel = 0;
  uint8_t key = 60;
  uint8_t velocity = 100;
};

struct MidiSong {
  uint16_t ticksPerQuarter = 96;
  uint32_t microsPerQuarter = 500000;  // 120 beats a minute
  uint8_t program = 0;                 // General MIDI instrument of channel 0
  std::vector<MidiNote> notes;
};

std::vector<uint8_t> WriteMidiFile(const MidiSong& song);

// A short tune of `bars` bars made from `seed` (the same seed gives the same tune).
MidiSong MakeTune(uint32_t seed, int bars, uint8_t program);

}  // namespace sampledata
