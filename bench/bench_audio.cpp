// Sound and music costs: the per-call sound update with eight busy channels (no refill due, and a
// refill of eight half-buffers), the mixer over eight resampled voices, FluidSynth's offline render.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "media/sound_data.h"
#include "media/sound_manager.h"
#include "media/stream_buf.h"
#include "platform/audio_mixer.h"
#include "platform/backend.h"
#include "platform/headless/manual_audio.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/midi_writer.h"
#include "tools/sampledata/lib/sound_files.h"

namespace {

std::map<int, std::vector<uint8_t>>& Entries() {
  static std::map<int, std::vector<uint8_t>> e;
  return e;
}

// Eight channels, the first `playing` of them streaming a looped sound of 1.5 s (the length of a
// long effect), the others playing their silence, on the manual output at `rate` frames a second.
void StartEightChannels(int playing = 8, uint32_t rate = 22048) {
  platform::SelectBackend(platform::BackendKind::Headless);
  platform::headless::SetManualAudioRate(rate);
  SoundManager::ResetForTests();
  config_settings::ResetForTests();
    CApp::ResetForTests();
  for (int id = 1; id <= 8; ++id)
    Entries()[id] = sampledata::MakeSoundEntry("bench", sampledata::ToneSamples(200.0 + 50 * id, 1.5, 0.1));
  InstallProgramWiring();
  SoundData().fetchEntry = [](int id) -> std::span<const uint8_t> {
    auto it = Entries().find(id);
    return it == Entries().end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  };
  SoundManager::CSoundManager();
  SoundManager::InitDirectSound();
  for (int id = 1; id <= playing; ++id) SoundManager::PlaySound(id, 0, -500, 1, 0, 0);
  SoundManager::Update();
}

void StopChannels() {
  SoundManager::ResetForTests();
  InstallProgramWiring();
}

void BM_SoundUpdateNoRefillDue(benchmark::State& state) {
  StartEightChannels();
  for (auto _ : state) SoundManager::Update();
  StopChannels();
}
BENCHMARK(BM_SoundUpdateNoRefillDue);

void BM_SoundUpdateRefillEightHalves(benchmark::State& state) {
  StartEightChannels();
  for (auto _ : state) {
    // Move every play cursor into the other half (not timed), then time the update that refills.
    platform::headless::AdvanceAudio(16384);
    auto t0 = std::chrono::steady_clock::now();
    SoundManager::Update();
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  StopChannels();
}
BENCHMARK(BM_SoundUpdateRefillEightHalves)->UseManualTime();

// The same refill without the mix pass in between (the channels' data stays in the caches): the
// cursors stay in half 0 and every channel is told that half 1 is due again.
void BM_SoundUpdateRefillEightHalvesWarm(benchmark::State& state) {
  StartEightChannels();
  for (auto _ : state) {
    for (int i = 0; i < SoundManager::kChannels; ++i) SoundManager::Channel(i)->nextHalf = 0;
    SoundManager::Update();
  }
  StopChannels();
}
BENCHMARK(BM_SoundUpdateRefillEightHalvesWarm);

void BM_MixEightResampledVoicesOneSecond(benchmark::State& state) {
  std::vector<std::vector<int16_t>> sounds;
  for (int i = 0; i < 8; ++i) sounds.push_back(sampledata::ToneSamples(300.0 + 40 * i, 1.5, 0.1));
  std::vector<platform::audio::MixVoice> voices(8);
  for (int i = 0; i < 8; ++i) {
    auto& v = voices[static_cast<size_t>(i)];
    v.data = reinterpret_cast<const uint8_t*>(sounds[static_cast<size_t>(i)].data());
    v.frames = static_cast<uint32_t>(sounds[static_cast<size_t>(i)].size());
    v.loop = true;
    v.step = platform::audio::MixStep(22048 - 1400 + 400 * static_cast<uint32_t>(i), 48000);
    platform::audio::PanGains(-2000 + 500 * i, &v.gainLeft, &v.gainRight);
  }
  constexpr uint32_t kChunk = 2048;
  std::vector<float> mix(kChunk * 2);
  std::vector<int16_t> out(kChunk * 2);
  for (auto _ : state) {
    for (uint32_t done = 0; done < 48000; done += kChunk) {
      uint32_t n = std::min(kChunk, 48000 - done);
      std::fill(mix.begin(), mix.begin() + n * 2, 0.0f);
      for (auto& v : voices) platform::audio::MixVoiceInto(v, mix.data(), n);
      platform::audio::MixToS16(mix.data(), out.data(), n * 2);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixEightResampledVoicesOneSecond)->Unit(benchmark::kMillisecond);

// One second of output at 48000 frames a second through the mix pass, with the eight channels'
// buffers playing: 0 of them streaming a sound (the program standing in the world: every voice is
// silence and only moves on), 1, or all 8 (every voice read and added).
void BM_MixPassOneSecondOfEightChannels(benchmark::State& state) {
  StartEightChannels(static_cast<int>(state.range(0)), 48000);
  for (auto _ : state) benchmark::DoNotOptimize(platform::headless::AdvanceAudio(48000).data());
  StopChannels();
}
BENCHMARK(BM_MixPassOneSecondOfEightChannels)->ArgName("sounding")->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_FluidSynthRenderOneSecond(benchmark::State& state) {
  std::string font = platform::midi::kDefaultSoundFont;
  if (!std::filesystem::exists(font)) {
    state.SkipWithError("no soundfont");
    return;
  }
  platform::SelectBackend(platform::BackendKind::Headless);
  platform::headless::SetManualAudioRate(48000);
  std::string folder = (std::filesystem::temp_directory_path() / "kestra-bench-audio").string();
  sampledata::WriteFile(folder, "song.mid", sampledata::WriteMidiFile(sampledata::MakeTune(5, 16, 0)));
  auto seq = platform::midi::MakeFluidSynthSequencer(font);
  uint32_t device = seq->Open(folder + "/song.mid");
  if (device == 0 || !seq->Play(device, false)) {
    state.SkipWithError("the song did not start");
    return;
  }
  for (auto _ : state) {
    platform::midi::Mode mode = platform::midi::Mode::Playing;
    if (seq->QueryMode(device, &mode) && mode != platform::midi::Mode::Playing) seq->Play(device, false);
    benchmark::DoNotOptimize(platform::headless::AdvanceAudio(48000));
  }
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  seq->Close(device);
  seq.reset();
  platform::ClearMessageQueueForTests();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FluidSynthRenderOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
