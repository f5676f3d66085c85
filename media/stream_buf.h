#pragma once
// One sound channel: a 64 KB looped mono buffer that always plays (silence when idle) and is
// refilled half by half from the sound's samples while the play cursor is in the other half.
#include <cstdint>
#include <memory>

#include "platform/audio.h"

class CStreamBuf {
 public:
  static constexpr uint32_t kBufferBytes = 65536;
  static constexpr uint32_t kHalfBytes = 32768;
  static constexpr int kFree = 0xFFFF;

  // Creates and starts the channel's buffer; on failure the channel has none and never plays.
  explicit CStreamBuf(platform::SoundDevice& device);
  ~CStreamBuf();

  bool HasBuffer() const { return buffer_ != nullptr; }
  platform::SoundBuffer* Buffer() { return buffer_.get(); }

  // Starts sound `id` (pan and attenuation in hundredths of a decibel; frequency 0: the buffer's rate).
  void Play(int id, int pan, int attenuation, bool loop, int frequency);
  // Keeps the channel streaming: refills the half the play cursor has left.
  void Update();

  // The buffer's current volume (0 without a buffer).
  int CurrentVolume() const;
  // Sets the volume of attenuation `a` scaled by the master factor.
  void SetScaledVolume(int attenuation);
  // New master factor; the current volume c becomes trunc(-2500 + (c + 2500) x factor).
  void Rescale(float factor);
  // Stops the buffer and frees the channel (sound id free, loop off).
  void StopAndRelease();
  void StopBuffer();

  // The channel's state, in the order of its fields.
  int nextHalf = 1;  // 1: half 0 is refilled next (while the cursor is in half 1); 0: half 1
  int readPosition = 0;
  int dataLength = 0;
  int loop = 0;
  int loopStart = 0;
  int loopEnd = 0;
  int soundId = kFree;
  int half0Silent = 1;
  int half1Silent = 1;
  float masterFactor = 1.0f;

 private:
  void FirstFill(const uint8_t* samples);
  void FillHalf(uint8_t* dst, const uint8_t* samples, int* silentFlag);
  void Free();

  std::unique_ptr<platform::SoundBuffer> buffer_;
};
