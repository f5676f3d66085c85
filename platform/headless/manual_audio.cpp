/*
 * An audio output that moves only when told to: AdvanceAudio runs the mixer on the calling thread
 * and returns the samples. The setters, the output object and AdvanceAudio meet in one set of
 * atomics, and nothing is mixed unless the output is open.
 */
#include "platform/headless/manual_audio.h"

#include <atomic>
#include <memory>

#include "platform/audio_core.h"

namespace platform::headless {
namespace {

struct Settings {
  std::atomic<uint32_t> rate{48000};
  std::atomic<uint32_t> lead{256};
  std::atomic<bool> unavailable{false};
  std::atomic<bool> open{false};
};
Settings& S() {
  static Settings s;
  return s;
}

class ManualOutput : public audio::OutputBackend {
 public:
  bool Open() override {
    if (S().unavailable) return false;
    // Copied here, so a rate or lead set while the output is open counts from the next Open.
    rate_ = S().rate;
    lead_ = S().lead;
    S().open = true;
    return true;
  }
  void Close() override { S().open = false; }
  uint32_t Rate() const override { return rate_; }
  uint32_t LeadFrames() const override { return lead_; }

 private:
  uint32_t rate_ = 48000;
  uint32_t lead_ = 256;
};

}  // namespace

void SetManualAudioRate(uint32_t rate) { S().rate = rate ? rate : 48000; }
void SetManualAudioLeadFrames(uint32_t frames) { S().lead = frames; }
void SetManualAudioUnavailable(bool unavailable) { S().unavailable = unavailable; }
bool ManualAudioOpen() { return S().open; }

std::vector<int16_t> AdvanceAudio(uint32_t frames) {
  if (!S().open) return {};
  // Two samples per frame: 480 frames, 10 ms at 48000, return 960 values.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  audio::MixPass(out.data(), frames);
  return out;
}

// Leaves the open flag alone, which follows Open and Close.
void manual_audio::ResetForTests() {
  S().rate = 48000;
  S().lead = 256;
  S().unavailable = false;
}

}  // namespace platform::headless

namespace platform::audio {
std::unique_ptr<OutputBackend> MakeManualOutput() { return std::make_unique<headless::ManualOutput>(); }
}  // namespace platform::audio
