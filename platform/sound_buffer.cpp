// The sound device object and its buffers (see platform/audio.h).
#include <algorithm>
#include <cstring>

#include "platform/audio.h"
#include "platform/audio_core.h"

namespace platform {

using audio::BufferState;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {
uint32_t FrameBytes(const BufferState& s) { return s.format.BlockAlign(); }
// The position is a fixed-point frame count: whole frames in the upper 32 bits, the fraction in
// the lower. With 4-byte frames, 10 << 32 is byte 40.
uint32_t PlayByte(const BufferState& s) {
  return static_cast<uint32_t>(s.position >> 32) * FrameBytes(s);
}
}  // namespace

// Registers a raw pointer to the state, so the destructor must unregister it before the state_
// member frees it.
SoundBuffer::SoundBuffer(std::unique_ptr<BufferState> state) : state_(std::move(state)) {
  audio::RegisterBuffer(state_.get());
}

SoundBuffer::~SoundBuffer() {
  // A buffer destroyed while locked still carries the hold that Lock left on the mutex, and a
  // mutex must not be destroyed while held. Only the thread that called Lock may release it.
  if (state_->locked) {
    state_->locked = false;
    state_->mutex.unlock();
  }
  audio::UnregisterBuffer(state_.get());
}

bool SoundBuffer::IsPrimary() const { return state_->primary; }
uint32_t SoundBuffer::Size() const { return static_cast<uint32_t>(state_->data.size()); }

// On success the mutex is taken twice: the guard's hold ends on return, the second stays until
// Unlock. Lock and Unlock must therefore run on the same thread, and other threads that need this
// mutex wait in between.
SoundResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                              uint32_t* bytes2, uint32_t flags) {
  BufferState& s = *state_;
  if (s.primary) return SoundResult::PrioLevelNeeded;
  if (!region1 || !bytes1) return SoundResult::InvalidParam;
  Guard g(s.mutex);
  // Only the thread that holds the lock can get here with the flag set; another thread waits at
  // the guard above.
  if (s.locked) return SoundResult::InvalidCall;
  if (s.lost) return SoundResult::BufferLost;
  uint32_t size = static_cast<uint32_t>(s.data.size());
  if (flags & SBL_FROMWRITECURSOR) {
    uint32_t play = 0;
    // Replaces the caller's offset with the write cursor. The call takes the mutex again, which
    // works because it is recursive.
    GetCurrentPosition(&play, &offset);
  }
  if (flags & SBL_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  }
  uint32_t align = FrameBytes(s);
  // Offset and length must fall on whole frames, so a region never starts or ends inside a sample.
  if (bytes == 0 || bytes > size || offset >= size || offset % align || bytes % align)
    return SoundResult::InvalidParam;
  // A range that runs past the end wraps to the start. With a size of 1000, offset 900 and 200
  // bytes, the first region is the last 100 bytes and the second is bytes 0 to 99.
  uint32_t first = std::min(bytes, size - offset);
  uint32_t second = bytes - first;
  // Checked before any output is written, so a caller who gave no second region is refused rather
  // than handed a shortened range.
  if (second > 0 && (!region2 || !bytes2)) return SoundResult::InvalidParam;
  *region1 = s.data.data() + offset;
  *bytes1 = first;
  if (region2) *region2 = second ? s.data.data() : nullptr;
  if (bytes2) *bytes2 = second;
  // Keep the mixer out of this buffer until Unlock.
  s.mutex.lock();
  s.locked = true;
  // Unlock rescans exactly this range.
  s.lockOffset = offset;
  s.lockBytes = bytes;
  return SoundResult::Ok;
}

// The byte counts and the second region are ignored; the range stored by Lock counts instead. A
// first region outside the data is refused and leaves the buffer locked, while a null one is
// accepted.
SoundResult SoundBuffer::Unlock(void* region1, uint32_t, void*, uint32_t) {
  BufferState& s = *state_;
  Guard g(s.mutex);
  if (!s.locked) return SoundResult::InvalidCall;
  if (region1 && (static_cast<uint8_t*>(region1) < s.data.data() ||
                  static_cast<uint8_t*>(region1) >= s.data.data() + s.data.size()))
    return SoundResult::InvalidParam;
  // The owner may have written anywhere in what Lock handed out.
  s.silence.Rescan(s.data, s.lockOffset, s.lockBytes);
  s.locked = false;
  // Drops the hold left by Lock; the guard's own hold goes on return.
  s.mutex.unlock();
  return SoundResult::Ok;
}

// The position is left alone, so a stopped buffer goes on from where it stood, and a call on a
// playing buffer changes only its looping.
SoundResult SoundBuffer::Play(uint32_t flags) {
  BufferState& s = *state_;
  Guard g(s.mutex);
  if (s.lost) return SoundResult::BufferLost;
  if (s.primary && !(flags & SBP_LOOPING)) return SoundResult::InvalidParam;
  s.playing = true;
  s.looping = (flags & SBP_LOOPING) != 0;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::Stop() {
  Guard g(state_->mutex);
  state_->playing = false;
  return SoundResult::Ok;
}

// Clears only the lost mark: the sample data is untouched and playing does not resume by itself.
SoundResult SoundBuffer::Restore() {
  Guard g(state_->mutex);
  state_->lost = false;
  return SoundResult::Ok;
}

void SoundBuffer::MarkLostForTests() {
  Guard g(state_->mutex);
  state_->lost = true;
  state_->playing = false;
}

SoundResult SoundBuffer::GetStatus(uint32_t* status) const {
  if (!status) return SoundResult::InvalidParam;
  const BufferState& s = *state_;
  Guard g(s.mutex);
  uint32_t v = 0;
  if (s.lost) v |= SBS_BUFFERLOST;
  if (s.playing) v |= SBS_PLAYING;
  // The looping flag survives Stop, so it is reported only together with playing.
  if (s.playing && s.looping) v |= SBS_LOOPING;
  *status = v;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  const BufferState& s = *state_;
  // The primary buffer has no sample data, so its size of 0 must not reach the modulo below.
  if (s.primary) {
    if (play) *play = 0;
    if (write) *write = 0;
    return SoundResult::Ok;
  }
  Guard g(s.mutex);
  uint32_t size = static_cast<uint32_t>(s.data.size());
  uint32_t p = PlayByte(s) % size;
  if (play) *play = p;
  if (write) {
    uint32_t w = p;
    if (s.playing) {
      // The mixer may already have read this far ahead of the play cursor.
      uint64_t rate = s.frequency ? s.frequency : s.format.samplesPerSec;
      uint32_t out = audio::OutputRate();
      // Converts the output's lead into frames at the buffer's own rate, rounded up so the write
      // cursor never falls short. A lead of 1001 frames at 44100 Hz is 500.5 frames at 22050 Hz
      // and counts as 501.
      uint64_t frames = out ? (static_cast<uint64_t>(audio::OutputLeadFrames()) * rate + out - 1) / out : 0;
      w = static_cast<uint32_t>((p + frames * FrameBytes(s)) % size);
    }
    *write = w;
  }
  return SoundResult::Ok;
}

SoundResult SoundBuffer::SetCurrentPosition(uint32_t play) {
  BufferState& s = *state_;
  if (s.primary) return SoundResult::InvalidCall;
  Guard g(s.mutex);
  if (play >= s.data.size()) return SoundResult::InvalidParam;
  // Rounds down to a whole frame and clears the fraction: with 4-byte frames, byte 10 becomes
  // frame 2, which is byte 8.
  s.position = static_cast<uint64_t>(play / FrameBytes(s)) << 32;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::SetVolume(int32_t volume) {
  BufferState& s = *state_;
  // The control flag is tested before the range, so a buffer made without volume control answers
  // ControlUnavail even for a bad value.
  if (!(s.flags & SBF_CTRL_VOLUME)) return SoundResult::ControlUnavail;
  if (volume < kVolumeMin || volume > kVolumeMax) return SoundResult::InvalidParam;
  Guard g(s.mutex);
  s.volume = volume;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::GetVolume(int32_t* volume) const {
  if (!volume) return SoundResult::InvalidParam;
  if (!(state_->flags & SBF_CTRL_VOLUME)) return SoundResult::ControlUnavail;
  Guard g(state_->mutex);
  *volume = state_->volume;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::SetPan(int32_t pan) {
  BufferState& s = *state_;
  if (!(s.flags & SBF_CTRL_PAN)) return SoundResult::ControlUnavail;
  if (pan < kPanLeft || pan > kPanRight) return SoundResult::InvalidParam;
  Guard g(s.mutex);
  s.pan = pan;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::GetPan(int32_t* pan) const {
  if (!pan) return SoundResult::InvalidParam;
  if (!(state_->flags & SBF_CTRL_PAN)) return SoundResult::ControlUnavail;
  Guard g(state_->mutex);
  *pan = state_->pan;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::SetFrequency(uint32_t frequency) {
  BufferState& s = *state_;
  if (!(s.flags & SBF_CTRL_FREQUENCY)) return SoundResult::ControlUnavail;
  // kFrequencyOriginal is exempt from the range check and is stored as it is.
  if (frequency != kFrequencyOriginal && (frequency < kFrequencyMin || frequency > kFrequencyMax))
    return SoundResult::InvalidParam;
  Guard g(s.mutex);
  s.frequency = frequency;
  return SoundResult::Ok;
}

// A stored frequency of 0 is answered with the format's own sample rate, so callers get a real
// rate.
SoundResult SoundBuffer::GetFrequency(uint32_t* frequency) const {
  if (!frequency) return SoundResult::InvalidParam;
  if (!(state_->flags & SBF_CTRL_FREQUENCY)) return SoundResult::ControlUnavail;
  Guard g(state_->mutex);
  *frequency = state_->frequency ? state_->frequency : state_->format.samplesPerSec;
  return SoundResult::Ok;
}

SoundResult SoundBuffer::SetFormat(const WaveFormat& format) {
  BufferState& s = *state_;
  if (!s.primary) return SoundResult::InvalidCall;
  if ((format.channels != 1 && format.channels != 2) || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
      format.samplesPerSec < kFrequencyMin || format.samplesPerSec > kFrequencyMax)
    return SoundResult::BadFormat;
  Guard g(s.mutex);
  s.format = format;
  return SoundResult::Ok;
}

// Balances the AcquireOutput made in CreateSoundDevice.
SoundDevice::~SoundDevice() { audio::ReleaseOutput(); }

SoundResult SoundDevice::SetCooperativeLevel(uintptr_t, int level) {
  if (level < SCL_NORMAL || level > SCL_WRITEPRIMARY) return SoundResult::InvalidParam;
  level_ = level;
  return SoundResult::Ok;
}

// Whatever buffer `out` held is destroyed first, so every later failure leaves it null. The
// cooperative level must have been set, as level 0 is refused.
SoundResult SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* out) {
  if (!out) return SoundResult::InvalidParam;
  out->reset();
  if (level_ == 0) return SoundResult::InvalidCall;
  auto state = std::make_unique<BufferState>();
  state->flags = desc.flags;
  if (desc.flags & SBF_PRIMARY) {
    if (desc.bytes != 0 || (desc.flags & (SBF_CTRL_FREQUENCY | SBF_CTRL_PAN))) return SoundResult::InvalidParam;
    if (primaryMade_) return SoundResult::Allocated;
    state->primary = true;
    state->format = WaveFormat{2, 22050, 16};
    primaryMade_ = true;
  } else {
    const WaveFormat& f = desc.format;
    if ((f.channels != 1 && f.channels != 2) || (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
        f.samplesPerSec < kFrequencyMin || f.samplesPerSec > kFrequencyMax)
      return SoundResult::BadFormat;
    // Whole frames only, so the play cursor wraps on a frame boundary; the upper limit is 16 MiB.
    if (desc.bytes < 4 || desc.bytes > (1u << 24) || desc.bytes % f.BlockAlign()) return SoundResult::InvalidParam;
    state->format = f;
    // 8-bit samples are unsigned with their midpoint at 0x80, while 16-bit samples are signed
    // around 0.
    uint8_t silence = f.bitsPerSample == 8 ? 0x80 : 0;
    state->data.assign(desc.bytes, silence);
    state->silence.Reset(desc.bytes, f.bitsPerSample);
  }
  out->reset(new SoundBuffer(std::move(state)));
  return SoundResult::Ok;
}

std::unique_ptr<SoundDevice> CreateSoundDevice(SoundResult* result) {
  // The output is acquired before the device exists, so a failure here leaves nothing for a
  // destructor to release.
  if (!audio::AcquireOutput()) {
    if (result) *result = SoundResult::NoDriver;
    return nullptr;
  }
  if (result) *result = SoundResult::Ok;
  return std::unique_ptr<SoundDevice>(new SoundDevice());
}

}  // namespace platform
