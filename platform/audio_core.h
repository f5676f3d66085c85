#pragma once
// Inside of the sound layer: the buffer state shared by the game's thread and the mixer, the list of
// live buffers and stream sources, the mix pass and the output backends that drive it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/silent_blocks.h"

namespace platform::audio {

struct BufferState {
  // Held by the mixer while it reads this buffer, and by the owner from Lock to Unlock.
  mutable std::recursive_mutex mutex;
  std::vector<uint8_t> data;
  // Which blocks of data hold only silence: set up with data, looked at again at every Unlock.
  SilentBlocks silence;
  // The bytes the current lock handed out (wrapping at the end of data).
  uint32_t lockOffset = 0;
  uint32_t lockBytes = 0;
  WaveFormat format;
  uint32_t flags = 0;
  bool primary = false;
  bool playing = false;
  bool looping = false;
  bool lost = false;
  bool locked = false;
  uint64_t position = 0;  // 32.32 fixed point frame index of the play cursor
  int32_t volume = 0;
  int32_t pan = 0;
  uint32_t frequency = 0;  // 0: the format's rate
};

// One way of turning mix passes into sound.
class OutputBackend {
 public:
  virtual ~OutputBackend() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual uint32_t Rate() const = 0;
  // Output frames one mix pass may read ahead of the play cursor: the write cursor lies that far on.
  virtual uint32_t LeadFrames() const = 0;
};

std::unique_ptr<OutputBackend> MakeSdlOutput();
std::unique_ptr<OutputBackend> MakeManualOutput();

// Mixes `frames` stereo frames of every playing buffer and every stream source into out
// (interleaved 16-bit). Called by the backend, on whichever thread drives it.
void MixPass(int16_t* out, uint32_t frames);

// Tests: with false, every playing voice is read and added even where its buffer is silent.
void SetSilenceSkipForTests(bool on);

// Output frames the write cursor lies ahead of the play cursor (lock-free: safe under a buffer lock).
uint32_t OutputLeadFrames();

// Registration of buffers (by SoundBuffer's constructor and destructor).
void RegisterBuffer(BufferState* state);
void UnregisterBuffer(BufferState* state);

}  // namespace platform::audio
