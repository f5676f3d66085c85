/*
 * Mixes the registered buffers and stream sources into 16-bit stereo and counts the users of one
 * shared backend. The backend calls MixPass, which holds registry throughout while MixChunk adds
 * the voices into a float mix and MixToS16 converts it. Locks go registry first, then a buffer's
 * mutex; registering a buffer while another is locked reverses that and can deadlock with a
 * running pass. Opening and closing use the separate life mutex, which MixPass itself does not
 * take.
 */
#include "platform/audio_core.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/audio_mixer.h"
#include "platform/backend.h"

namespace platform::audio {
namespace {

constexpr uint32_t kChunkFrames = 2048;

struct Output {
  std::mutex registry;  // guards the lists below and is held for a whole mix pass
  std::vector<BufferState*> buffers;
  std::vector<AudioStreamSource*> sources;
  std::vector<float> mix = std::vector<float>(kChunkFrames * 2);
  std::mutex life;  // guards backend and users
  std::unique_ptr<OutputBackend> backend;
  int users = 0;
  std::atomic<uint32_t> rate{0};
  std::atomic<uint32_t> lead{0};
  std::atomic<bool> skipSilence{true};
};
// Never destroyed: the audio thread may still run a mix pass while the process exits.
Output& O() {
  static Output* o = new Output;
  return *o;
}

uint32_t RateOf(const BufferState& b) { return b.frequency ? b.frequency : b.format.samplesPerSec; }

void MixChunk(float* mix, uint32_t frames, uint32_t rate) {
  Output& o = O();
  std::fill(mix, mix + static_cast<size_t>(frames) * 2, 0.0f);
  // Without a primary buffer the secondary ones play at full master gain; a stopped primary mutes
  // them all, and their positions stand still.
  bool buffersAudible = true;
  float masterGain = 1.0f;
  for (BufferState* b : o.buffers) {
    if (!b->primary) continue;
    std::lock_guard<std::recursive_mutex> g(b->mutex);
    buffersAudible = b->playing;
    masterGain = VolumeGain(b->volume);
  }
  if (buffersAudible) {
    const bool skipSilence = o.skipSilence.load(std::memory_order_relaxed);
    for (BufferState* b : o.buffers) {
      if (b->primary) continue;
      std::lock_guard<std::recursive_mutex> g(b->mutex);
      if (!b->playing || b->lost || b->data.empty()) continue;
      MixVoice v;
      v.data = b->data.data();
      v.channels = b->format.channels;
      v.bits = b->format.bitsPerSample;
      v.frames = static_cast<uint32_t>(b->data.size() / b->format.BlockAlign());
      v.loop = b->looping;
      v.position = b->position;
      v.step = MixStep(RateOf(*b), rate);
      PanGains(b->pan, &v.gainLeft, &v.gainRight);
      // Gains multiply where hundredths of a decibel would add: -2000 on both the buffer and the
      // primary gives 0.1 * 0.1 = 0.01.
      float g2 = VolumeGain(b->volume) * masterGain;
      v.gainLeft *= g2;
      v.gainRight *= g2;
      // A voice whose stretch read this pass is silence adds +0.0 to every sample: it only moves on.
      const FrameStretch read = FramesRead(v, frames);
      const uint32_t align = b->format.BlockAlign();
      const bool silent = skipSilence && b->silence.Silent(read.first * align, read.count * align);
      // Either path returns false once a one-shot buffer has run out; it is then stopped and
      // rewound to frame 0.
      if (!(silent ? SkipVoice(v, frames) : MixVoiceInto(v, mix, frames))) {
        b->playing = false;
        b->position = 0;
      } else {
        b->position = v.position;
      }
    }
  }
  // Stream sources are added whatever the primary buffer's state, and without its gain.
  for (AudioStreamSource* s : o.sources) s->RenderAdd(mix, frames, rate);
}

}  // namespace

void MixPass(int16_t* out, uint32_t frames) {
  Output& o = O();
  std::lock_guard<std::mutex> g(o.registry);
  // The mix holds 2048 frames, so a pass of 5000 runs as 2048, 2048 and 904.
  while (frames > 0) {
    uint32_t n = std::min(frames, kChunkFrames);
    MixChunk(o.mix.data(), n, o.rate.load());
    MixToS16(o.mix.data(), out, static_cast<size_t>(n) * 2);
    out += static_cast<size_t>(n) * 2;
    frames -= n;
  }
}

void SetSilenceSkipForTests(bool on) { O().skipSilence = on; }

void RegisterBuffer(BufferState* state) {
  std::lock_guard<std::mutex> g(O().registry);
  O().buffers.push_back(state);
}

// Waits for a running mix pass; after the return the mixer no longer reaches state, so its owner
// may free it.
void UnregisterBuffer(BufferState* state) {
  std::lock_guard<std::mutex> g(O().registry);
  auto& v = O().buffers;
  v.erase(std::remove(v.begin(), v.end(), state), v.end());
}

bool AcquireOutput() {
  Output& o = O();
  std::lock_guard<std::mutex> g(o.life);
  if (o.users > 0) {
    ++o.users;
    return true;
  }
  // Nothing is stored until Open succeeds, so a failed attempt leaves users at 0 and a later call
  // tries again.
  std::unique_ptr<OutputBackend> backend = IsHeadless() ? MakeManualOutput() : MakeSdlOutput();
  if (!backend || !backend->Open()) return false;
  o.rate = backend->Rate();
  o.lead = backend->LeadFrames();
  o.backend = std::move(backend);
  o.users = 1;
  return true;
}

void ReleaseOutput() {
  Output& o = O();
  std::lock_guard<std::mutex> g(o.life);
  if (o.users == 0) return;
  if (--o.users > 0) return;
  o.backend->Close();
  o.backend.reset();
}

bool OutputOpen() {
  std::lock_guard<std::mutex> g(O().life);
  return O().users > 0;
}

uint32_t OutputRate() { return O().rate.load(); }
uint32_t OutputLeadFrames() { return O().lead.load(); }

void AddStreamSource(AudioStreamSource* source) {
  std::lock_guard<std::mutex> g(O().registry);
  O().sources.push_back(source);
}

// RenderAdd runs with registry held, and that mutex is not recursive, so a source must not add or
// remove sources from inside it.
void RemoveStreamSource(AudioStreamSource* source) {
  std::lock_guard<std::mutex> g(O().registry);
  auto& v = O().sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

}  // namespace platform::audio
