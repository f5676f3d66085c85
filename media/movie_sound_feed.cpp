/*
 * Feeds decoded sound to a looped stream buffer and keeps the clock the pictures follow.
 * MovieCreateSoundBuffer uses the device chosen by MovieInitSound, or falls back to a simulated
 * cursor. Each MovieSoundPass then works out the room up to the play cursor and fills it from the
 * oldest queued slot, or with silence when none is queued. No mutex guards the buffer, so the
 * sound thread must be stopped before the buffer is released.
 */
#include "media/movie_sound_feed.h"

#include <algorithm>
#include <cstring>

#include "core/ks_report.h"
#include "media/movie_player.h"
#include "platform/audio.h"
#include "platform/clock.h"

namespace {

using platform::SoundResult;

// Writes bytes at the buffer's write position (zeros when src is null), restoring a lost buffer.
void WriteToBuffer(MoviePlayer& p, const uint8_t* src, uint32_t bytes) {
  // Without a buffer the bytes are dropped, but MovieSoundPass still moves its position on, so
  // simulated output uses up slots in the same way.
  if (!p.buffer || bytes == 0) return;
  void *r1 = nullptr, *r2 = nullptr;
  uint32_t b1 = 0, b2 = 0;
  SoundResult r = p.buffer->Lock(p.writePosition, bytes, &r1, &b1, &r2, &b2, 0);
  while (r == SoundResult::BufferLost) {
    p.buffer->Restore();
    r = p.buffer->Lock(p.writePosition, bytes, &r1, &b1, &r2, &b2, 0);
  }
  if (r != SoundResult::Ok) return;
  if (src) {
    std::memcpy(r1, src, b1);
    // The second region is the part that wraps round to the start of the buffer.
    if (r2) std::memcpy(r2, src + b1, b2);
  } else {
    std::memset(r1, 0, b1);
    if (r2) std::memset(r2, 0, b2);
  }
  p.buffer->Unlock(r1, b1, r2, b2);
}

void SoundThread(MoviePlayer* p) {
  platform::SleepMs(15);
  // Putting 1 back each turn keeps the loop going; a 0 from MovieStopSoundThread ends it, and the
  // 1 just stored is the answer that function waits for.
  while (p->runFlag.exchange(1) != 0) {
    MovieSoundPass(*p);
    platform::SleepMs(15);
  }
}

}  // namespace

void MovieInitSound(MoviePlayer& p) {
  MovieParams& m = *p.params;
  if (!(m.flags & kMoviePlaySound)) return;
  p.device = m.soundDevice;
  if (!p.device) {
    platform::SoundResult r = SoundResult::Ok;
    p.ownDevice = platform::CreateSoundDevice(&r);
    if (p.ownDevice && p.ownDevice->SetCooperativeLevel(0, platform::SCL_PRIORITY) != SoundResult::Ok)
      p.ownDevice.reset();
    p.device = p.ownDevice.get();
  }
  p.bufferBytes = kMovieSoundBufferBytes;
}

void MovieCreateSoundBuffer(MoviePlayer& p) {
  p.writePosition = 0;
  p.slotSent = 0;
  if (p.device) {
    platform::SoundBufferDesc d;
    d.flags = platform::SBF_CTRL_FREQUENCY | platform::SBF_CTRL_PAN | platform::SBF_CTRL_VOLUME |
              platform::SBF_GETCURRENTPOSITION2;
    d.bytes = kMovieSoundBufferBytes;
    d.format = {2, static_cast<uint32_t>(std::clamp(p.soundFormat.rate, 1000, 96000)), 16};
    std::unique_ptr<platform::SoundBuffer> b;
    if (p.device->CreateSoundBuffer(d, &b) == SoundResult::Ok && b &&
        b->SetFrequency(d.format.samplesPerSec) == SoundResult::Ok && b->Play(platform::SBP_LOOPING) == SoundResult::Ok) {
      p.buffer = std::move(b);
      p.bufferBytes = p.buffer->Size();
      p.simulated = false;
      p.soundReady = true;
      return;
    }
  }
  // Having no device, or a failed step above, leads here. soundReady is still set, so passes go on
  // emptying slots and moving the clock.
  p.buffer.reset();
  p.simulated = true;
  p.simulatedCursor = 0;
  p.bufferBytes = kMovieSoundBufferBytes;
  p.soundReady = true;
}

void MovieReleaseSoundBuffer(MoviePlayer& p) {
  if (p.buffer) p.buffer->Stop();
  p.buffer.reset();
  p.soundReady = false;
}

void MovieShutdownSound(MoviePlayer& p) {
  p.ownDevice.reset();
  p.device = nullptr;
}

int MovieStartSoundThread(MoviePlayer& p) {
  // Set before the thread starts, which would leave its loop at once on finding 0.
  p.runFlag = 1;
  if (!p.params->soundThread) return 0;
  try {
    p.thread = std::thread(&SoundThread, &p);
  } catch (...) {
    return 1;
  }
  p.threadStarted = true;
  return 0;
}

int MovieStopSoundThread(MoviePlayer& p) {
  if (!p.threadStarted) return 1;
  p.runFlag.exchange(0);
  // The thread answers the 0 with a 1 as it leaves its loop.
  while (p.runFlag.exchange(0) != 1) platform::SleepMs(10);
  p.thread.join();
  p.threadStarted = false;
  return 0;
}

void MovieSoundPass(MoviePlayer& p) {
  if (!p.soundReady) return;
  uint32_t cursor = 0;
  if (p.simulated) {
    p.simulatedCursor = (p.simulatedCursor + kMovieSimulatedStep) % p.bufferBytes;
    cursor = p.simulatedCursor;
  } else {
    uint32_t play = 0, write = 0;
    if (p.buffer->GetCurrentPosition(&play, &write) != SoundResult::Ok) return;
    cursor = play;
    // An output that stops playing would hold the pictures for ever: after a second and a half
    // without a move of the play cursor, the movie goes on by the simulated clock.
    p.stillPasses = cursor == p.lastCursor ? p.stillPasses + 1 : 0;
    p.lastCursor = cursor;
    if (p.stillPasses >= kMovieStillPassesBeforeSimulating) {
      KSReport::warning("MovieSoundPass: the sound output does not play; the movie goes on without it.\n");
      p.simulated = true;
      // Starting from the real cursor keeps the free room continuous when the clock changes over.
      p.simulatedCursor = cursor;
      return;
    }
  }
  // With 32768 bytes, write position 30000 and cursor 2000, 4768 are free. Equal positions count
  // as no room.
  uint32_t free = cursor >= p.writePosition ? cursor - p.writePosition : cursor + p.bufferBytes - p.writePosition;
  if (p.soundsQueued.load() > 0) {
    int32_t index = p.soundSlotsRead.load() % kMovieSlots;
    MovieSoundSlot& slot = p.soundSlots[static_cast<size_t>(index)];
    // A slot goes out as far as there is room; one as long as the whole buffer takes several passes.
    uint32_t left = slot.length - p.slotSent;
    uint32_t now = std::min(left, free);
    // An empty slot has nothing left to send, so it passes this test and is retired below.
    if (now == 0 && left != 0) return;
    WriteToBuffer(p, p.soundRing.get() + slot.offset + p.slotSent, now);
    p.writePosition = (p.writePosition + now) % p.bufferBytes;
    p.slotSent += now;
    if (p.slotSent < slot.length) return;
    p.slotSent = 0;
    // The clock takes the stamp once the slot's last byte is handed over. Only then is the slot
    // released, since its ring bytes may be reused afterwards.
    p.soundClock = slot.stamp;
    slot.full = false;
    p.soundSlotsRead.fetch_add(1);
    p.soundsQueued.fetch_sub(1);
    return;
  }
  // Silence covers old sound that the loop would otherwise repeat. The clock gains one a pass, so
  // pictures keep moving without sound: from 40, three such passes give 43.
  WriteToBuffer(p, nullptr, free);
  p.writePosition = (p.writePosition + free) % p.bufferBytes;
  p.soundClock.fetch_add(1);
}
