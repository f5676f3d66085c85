/*
 * Streams one sound at a time through a looping buffer treated as two halves. Play writes the
 * sound's start with FirstFill; after that Update looks at the play cursor and lets FillHalf renew
 * the half it has left, working from readPosition and nextHalf. At 22048 Hz a half lasts about
 * 0.74 seconds, less at a raised pitch, and Update has to come round within that time or old data
 * is heard again. A channel frees itself once both halves hold silence.
 */
#include "media/stream_buf.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/game_clock.h"
#include "core/ks_report.h"
#include "media/sound_data.h"
#include "media/sound_error.h"
#include "media/sound_rules.h"

using platform::SoundResult;

namespace {

const platform::WaveFormat kChannelFormat{1, 22048, 16};

// Holds the cursor timer's busy flag for a scope.
class BusyLock {
 public:
  BusyLock() { AcquireCursorTimerLock(); }
  ~BusyLock() { Release(); }
  // Play calls this early; held_ keeps the destructor from giving the lock back twice.
  void Release() {
    if (held_) ReleaseCursorTimerLock();
    held_ = false;
  }
  BusyLock(const BusyLock&) = delete;
  BusyLock& operator=(const BusyLock&) = delete;

 private:
  bool held_ = true;
};

void Zero(uint8_t* dst, uint32_t bytes) {
  if (bytes) std::memset(dst, 0, bytes);
}

}  // namespace

CStreamBuf::CStreamBuf(platform::SoundDevice& device) {
  KSReport::trace("CStreamBuf::CStreamBuf(): begin.\n");
  platform::SoundBufferDesc desc;
  desc.flags = platform::SBF_CTRL_FREQUENCY | platform::SBF_CTRL_PAN | platform::SBF_CTRL_VOLUME |
               platform::SBF_GETCURRENTPOSITION2;
  desc.bytes = kBufferBytes;
  desc.format = kChannelFormat;
  SoundResult r = device.CreateSoundBuffer(desc, &buffer_);
  if (r != SoundResult::Ok || !buffer_) {
    buffer_.reset();
    ShowDirectSoundError("Failed to create sound buffer", r, "");
    return;
  }
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // A new buffer's contents are undefined, so it is silenced before it starts to loop. A lock of
  // the whole buffer from 0 cannot wrap, which leaves the second region empty.
  if (buffer_->Lock(0, kBufferBytes, &p1, &n1, &p2, &n2, platform::SBL_ENTIREBUFFER) == SoundResult::Ok) {
    Zero(static_cast<uint8_t*>(p1), n1);
    buffer_->Unlock(p1, n1, p2, n2);
  }
  buffer_->Play(platform::SBP_LOOPING);
}

CStreamBuf::~CStreamBuf() = default;

int CStreamBuf::CurrentVolume() const {
  int32_t v = 0;
  if (buffer_) buffer_->GetVolume(&v);
  return v;
}

void CStreamBuf::SetScaledVolume(int attenuation) {
  if (buffer_) buffer_->SetVolume(sound_rules::ScaledVolume(attenuation, masterFactor));
}

void CStreamBuf::Rescale(float factor) {
  masterFactor = factor;
  if (!buffer_) return;
  buffer_->SetVolume(sound_rules::ScaledVolume(CurrentVolume(), factor));
}

void CStreamBuf::StopBuffer() {
  if (buffer_) buffer_->Stop();
}

void CStreamBuf::StopAndRelease() {
  StopBuffer();
  soundId = kFree;
  loop = 0;
}

void CStreamBuf::Free() {
  soundId = kFree;
  half0Silent = 1;
  half1Silent = 1;
  readPosition = 0;
  dataLength = 0;
  nextHalf = 1;
  loop = 0;
}

void CStreamBuf::Play(int id, int pan, int attenuation, bool looped, int frequency) {
  if (!buffer_ || id == kFree || id < 0) return;
  std::span<const uint8_t> samples = FetchSoundSamples(id, true);
  if (samples.empty()) return;
  soundId = id;
  BusyLock busy;
  uint32_t status = 0;
  buffer_->GetStatus(&status);
  // A lost buffer cannot be locked until it is restored, and FirstFill needs the lock.
  if (status & platform::SBS_BUFFERLOST) buffer_->Restore();

  dataLength = loopEnd = static_cast<int>(samples.size());
  loopStart = 0;
  loop = looped ? 1 : 0;
  readPosition = 0;

  SoundResult r = buffer_->SetPan(pan);
  const char* failed = nullptr;
  if (r != SoundResult::Ok) {
    failed = "DirectSound SetPan failed.";
  } else if ((r = buffer_->SetVolume(sound_rules::ScaledVolume(attenuation, masterFactor))) != SoundResult::Ok) {
    failed = "DirectSound SetVolume failed.";
  } else if ((r = buffer_->SetFrequency(static_cast<uint32_t>(std::max(frequency, 0)))) != SoundResult::Ok) {
    failed = "DirectSound SetFrequency failed.";
  }
  if (failed) {
    // The sound does not start; the channel must not stream a sound it never began.
    Free();
    // Given back before the error box, which waits for the user.
    busy.Release();
    ShowDirectSoundError(failed, r, "");
    return;
  }
  FirstFill(samples.data());
  buffer_->GetStatus(&status);
  if (!(status & platform::SBS_PLAYING)) buffer_->Play(platform::SBP_LOOPING);
}

// Writes the sound's start from the write cursor on. The fill stops at the start of the half that
// holds the play cursor: that half is refilled, from the read position, once the cursor leaves it,
// so nothing written there would ever be heard and the sound would lose those bytes.
void CStreamBuf::FirstFill(const uint8_t* samples) {
  uint32_t play = 0, write = 0;
  buffer_->GetCurrentPosition(&play, &write);
  const uint32_t cursorHalf = play < kHalfBytes ? 0 : kHalfBytes;
  // Unsigned subtraction wraps correctly because 65536 divides 2^32. Play 40000 and write 42000
  // give cursorHalf 32768, toHalf 56304 and toPlay 63536, so 56304 bytes are locked: 23536 to the
  // buffer's end and 32768 from its start.
  uint32_t toHalf = (cursorHalf - write) % kBufferBytes;
  uint32_t toPlay = (play - write) % kBufferBytes;
  // A distance of zero means a full lap, not an empty lock.
  if (toHalf == 0) toHalf = kBufferBytes;
  if (toPlay == 0) toPlay = kBufferBytes;
  uint32_t bytes = std::min(toHalf, toPlay);

  void* v1 = nullptr;
  void* v2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (buffer_->Lock(write, bytes, &v1, &n1, &v2, &n2, 0) != SoundResult::Ok) {
    Free();
    return;
  }
  uint8_t* r1 = static_cast<uint8_t*>(v1);
  uint8_t* r2 = static_cast<uint8_t*>(v2);
  const uint32_t length = static_cast<uint32_t>(dataLength);
  if (n2 == 0) {
    if (length >= n1) {
      std::memcpy(r1, samples, n1);
      readPosition = static_cast<int>(n1);
    } else if (loop) {
      uint32_t filled = 0;
      uint32_t pos = 0;
      // A sound shorter than the region is repeated: length 10000 into 25000 bytes copies 10000,
      // 10000 and 5000 and leaves readPosition at 5000.
      while (filled < n1) {
        if (pos >= length) pos = static_cast<uint32_t>(loopStart);
        uint32_t c = std::min(length - pos, n1 - filled);
        std::memcpy(r1 + filled, samples + pos, c);
        filled += c;
        pos += c;
      }
      readPosition = static_cast<int>(pos);
    } else {
      std::memcpy(r1, samples, length);
      Zero(r1 + length, n1 - length);
      readPosition = static_cast<int>(length);
    }
  } else {
    // The region wraps past the buffer's end. A one-shot of 30000 bytes with n1 23536 and n2 32768
    // puts 6464 bytes in the second part and zeros in the remaining 26304.
    uint32_t c1 = std::min(length, n1);
    std::memcpy(r1, samples, c1);
    Zero(r1 + c1, n1 - c1);
    uint32_t c2 = std::min(length - c1, n2);
    std::memcpy(r2, samples + c1, c2);
    Zero(r2 + c2, n2 - c2);
    readPosition = static_cast<int>(c1 + c2);
  }
  // The half without the play cursor now holds sound, so its silent flag is cleared; otherwise
  // Update could free the channel before the start is heard. The cursor's own half is the next to
  // be refilled.
  if (cursorHalf == 0) {
    nextHalf = 1;
    half1Silent = 0;
  } else {
    nextHalf = 0;
    half0Silent = 0;
  }
  buffer_->Unlock(v1, n1, v2, n2);
}

void CStreamBuf::FillHalf(uint8_t* dst, const uint8_t* samples, int* silentFlag) {
  const int half = static_cast<int>(kHalfBytes);
  // Taken when this half would reach the loop's end. With loopEnd 40000 and readPosition 32768,
  // 7232 bytes finish the sound, 25536 follow from its start, and readPosition becomes 25536. An
  // empty loop is kept out because it would never fill the half.
  if (loop && readPosition + half >= loopEnd && loopEnd > loopStart) {
    int filled = 0;
    while (filled < half) {
      if (readPosition >= loopEnd) {
        readPosition = loopStart;
        continue;
      }
      int c = std::min(loopEnd - readPosition, half - filled);
      std::memcpy(dst + filled, samples + readPosition, static_cast<size_t>(c));
      filled += c;
      if (filled == half)
        readPosition += c;
      else
        readPosition = loopStart;
    }
  } else if (readPosition >= dataLength) {
    // Only a half with no sound at all is flagged; one holding the tail still has to be heard.
    Zero(dst, kHalfBytes);
    *silentFlag = 1;
  } else if (dataLength - readPosition >= half) {
    std::memcpy(dst, samples + readPosition, kHalfBytes);
    readPosition += half;
  } else {
    int rest = dataLength - readPosition;
    std::memcpy(dst, samples + readPosition, static_cast<size_t>(rest));
    Zero(dst + rest, kHalfBytes - static_cast<uint32_t>(rest));
    readPosition = dataLength;
  }
}

void CStreamBuf::Update() {
  if (!buffer_ || soundId == kFree) return;
  std::span<const uint8_t> samples = FetchSoundSamples(soundId, false);
  // The fetched samples must still cover dataLength, or FillHalf would read past their end.
  if (samples.size() < static_cast<size_t>(dataLength) || readPosition < 0 || readPosition > dataLength) return;
  BusyLock busy;
  uint32_t status = 0;
  buffer_->GetStatus(&status);
  // Restoring brings back the memory but not the sound, so the buffer is silenced and the channel
  // freed instead of resuming.
  if (status & platform::SBS_BUFFERLOST) {
    buffer_->Restore();
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (buffer_->Lock(0, kBufferBytes, &p1, &n1, &p2, &n2, platform::SBL_ENTIREBUFFER) == SoundResult::Ok) {
      Zero(static_cast<uint8_t*>(p1), n1);
      buffer_->Unlock(p1, n1, p2, n2);
    }
    Free();
    buffer_->Play(platform::SBP_LOOPING);
  } else if (!(status & platform::SBS_PLAYING)) {
    buffer_->Play(platform::SBP_LOOPING);
  }

  uint32_t play = 0;
  buffer_->GetCurrentPosition(&play, nullptr);
  uint32_t offset = 0;
  int* silent = nullptr;
  // A half is refilled only while the cursor is in the other one, and nextHalf keeps it from being
  // refilled twice in one pass.
  if (play >= kHalfBytes && nextHalf == 1) {
    offset = 0;
    silent = &half0Silent;
  } else if (play < kHalfBytes && nextHalf == 0) {
    offset = kHalfBytes;
    silent = &half1Silent;
  }
  if (silent) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (buffer_->Lock(offset, kHalfBytes, &p1, &n1, &p2, &n2, 0) == SoundResult::Ok) {
      *silent = 0;
      // FillHalf only ever raises the flag, hence the clearing before it. nextHalf changes only
      // after a successful lock, so a failed one is tried again by the next Update.
      FillHalf(static_cast<uint8_t*>(p1), samples.data(), silent);
      buffer_->Unlock(p1, n1, p2, n2);
      nextHalf = nextHalf ? 0 : 1;
    }
  }
  // With both halves silent nothing is left to hear. The pitch goes back to the original rate
  // before the channel is reused.
  if (half0Silent && half1Silent) {
    loop = 0;
    soundId = kFree;
    buffer_->SetFrequency(platform::kFrequencyOriginal);
  }
}
