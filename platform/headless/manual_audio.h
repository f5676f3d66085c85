#pragma once
// The headless backend's sound output: nothing plays until a test advances it. Each advance runs the
// mixer over the given number of output frames (stereo, 16-bit) and hands the samples back, so tests
// see exactly what would have been heard, and the buffers' cursors move by exactly that much.
#include <cstdint>
#include <vector>

namespace platform::headless {

// Settings taken when the output opens (before the sound device is created).
void SetManualAudioRate(uint32_t rate);           // default 48000
void SetManualAudioLeadFrames(uint32_t frames);   // write cursor lead, default 256 output frames
void SetManualAudioUnavailable(bool unavailable);  // the output cannot open: the program runs silent

bool ManualAudioOpen();
// Mixes `frames` output frames; interleaved left/right samples. Empty when the output is not open.
std::vector<int16_t> AdvanceAudio(uint32_t frames);

// Back to the defaults (does not close an open output).
namespace manual_audio {
void ResetForTests();
}  // namespace manual_audio

}  // namespace platform::headless
