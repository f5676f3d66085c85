#pragma once
// Sound buffers in the manner of the sound API the game's sound code is written against: a sound
// device object, one primary output buffer and any number of secondary buffers, each a looped ring of
// bytes with a play and a write cursor, locked in one or two regions, with play, stop, status,
// volume and pan in hundredths of a decibel and a playback frequency (0 = the buffer's own rate).
//
// Every playing secondary buffer is mixed into one output: on the real backend one SDL2 audio
// device (resampled to its rate), on the headless backend a manual output that only moves when a
// test advances it (platform/headless/manual_audio.h). When no output can be opened, creating the
// device fails and the program runs silent.
//
// Threads: the buffer calls belong to one thread (the game's main thread); the mixer runs on the
// audio thread and waits while a buffer is locked, so a locked region is never read half written.
// Do not create or release buffers while holding a lock.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Results; the names are those the error box shows.
enum class SoundResult {
  Ok,
  Allocated,
  ControlUnavail,
  InvalidParam,
  InvalidCall,
  Generic,
  PrioLevelNeeded,
  OutOfMemory,
  BadFormat,
  Unsupported,
  NoDriver,
  AlreadyInitialized,
  NoAggregation,
  BufferLost,
  OtherAppHasPrio,
};

struct WaveFormat {
  uint16_t channels = 1;        // 1 or 2
  uint32_t samplesPerSec = 22050;
  uint16_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed little-endian)
  uint16_t BlockAlign() const { return static_cast<uint16_t>(channels * bitsPerSample / 8); }
  uint32_t AvgBytesPerSec() const { return samplesPerSec * BlockAlign(); }
};

// Buffer creation flags.
enum SoundBufferFlags : uint32_t {
  SBF_PRIMARY = 0x1,
  SBF_CTRL_FREQUENCY = 0x20,
  SBF_CTRL_PAN = 0x40,
  SBF_CTRL_VOLUME = 0x80,
  SBF_GETCURRENTPOSITION2 = 0x10000,
};
// Status bits.
enum SoundStatus : uint32_t { SBS_PLAYING = 0x1, SBS_BUFFERLOST = 0x2, SBS_LOOPING = 0x4 };
// Play flag.
constexpr uint32_t SBP_LOOPING = 0x1;
// Lock flags.
enum SoundLockFlags : uint32_t { SBL_FROMWRITECURSOR = 0x1, SBL_ENTIREBUFFER = 0x2 };
// Cooperative levels.
enum SoundCooperativeLevel : int { SCL_NORMAL = 1, SCL_PRIORITY = 2, SCL_EXCLUSIVE = 3, SCL_WRITEPRIMARY = 4 };

constexpr int32_t kVolumeMin = -10000;  // hundredths of a decibel
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
constexpr uint32_t kFrequencyOriginal = 0;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

struct SoundBufferDesc {
  uint32_t flags = 0;
  uint32_t bytes = 0;  // 0 for the primary buffer
  WaveFormat format;   // ignored for the primary buffer
};

namespace audio {
struct BufferState;
}

class SoundBuffer {
 public:
  ~SoundBuffer();  // releases the buffer (it stops being mixed at once)
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Locks bytes [offset, offset + bytes) of the ring (wrapping into a second region), or the whole
  // buffer with SBL_ENTIREBUFFER, or from the write cursor with SBL_FROMWRITECURSOR. The mixer waits
  // until Unlock. A second lock before Unlock is refused.
  SoundResult Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                   uint32_t* bytes2, uint32_t flags);
  SoundResult Unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
  SoundResult Play(uint32_t flags);
  SoundResult Stop();
  SoundResult Restore();
  SoundResult GetStatus(uint32_t* status) const;
  // Byte offsets of the play cursor and of the write cursor (the first byte safe to write).
  SoundResult GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  SoundResult SetCurrentPosition(uint32_t play);
  SoundResult SetVolume(int32_t volume);
  SoundResult GetVolume(int32_t* volume) const;
  SoundResult SetPan(int32_t pan);
  SoundResult GetPan(int32_t* pan) const;
  SoundResult SetFrequency(uint32_t frequency);
  SoundResult GetFrequency(uint32_t* frequency) const;
  SoundResult SetFormat(const WaveFormat& format);  // primary buffer only
  bool IsPrimary() const;
  uint32_t Size() const;

  // Tests: what the sound card does when another program takes it over.
  void MarkLostForTests();

 private:
  friend class SoundDevice;
  explicit SoundBuffer(std::unique_ptr<audio::BufferState> state);
  std::unique_ptr<audio::BufferState> state_;
};

class SoundDevice {
 public:
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  SoundResult SetCooperativeLevel(uintptr_t window, int level);
  SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* out);

 private:
  friend std::unique_ptr<SoundDevice> CreateSoundDevice(SoundResult*);
  SoundDevice() = default;
  int level_ = 0;
  bool primaryMade_ = false;
};

// The sound device on the default output; null (with the reason) when no output can be opened.
std::unique_ptr<SoundDevice> CreateSoundDevice(SoundResult* result);

// A sound source that renders straight into the mix (the MIDI synthesiser): it adds `frames`
// interleaved stereo float frames at `rate` into `mix`. Called on the audio thread.
class AudioStreamSource {
 public:
  virtual ~AudioStreamSource() = default;
  virtual void RenderAdd(float* mix, uint32_t frames, uint32_t rate) = 0;
};

namespace audio {

// The shared output. Acquire opens it on first use (SDL device on the real backend, the manual
// output headless); false when it cannot be opened. Every Acquire is matched by a Release; the last
// Release closes it.
bool AcquireOutput();
void ReleaseOutput();
bool OutputOpen();
uint32_t OutputRate();
// Stream sources mixed after the buffers. Remove waits for a running mix pass to finish.
void AddStreamSource(AudioStreamSource* source);
void RemoveStreamSource(AudioStreamSource* source);

}  // namespace audio
}  // namespace platform
