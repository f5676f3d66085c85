#pragma once
// A sound manager on the manual output at 22048 frames a second (one output frame per sample, so
// the output shows the samples exactly), with the program's wiring and sound entries a test provides.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/main_loop.h"
#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "media/audio_world.h"
#include "media/sound_data.h"
#include "media/sound_manager.h"
#include "media/stream_buf.h"
#include "platform/audio.h"
#include "platform/headless/manual_audio.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/sound_files.h"

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    game_tick::ResetForTests();
    platform::headless::manual_audio::ResetForTests();
    platform::headless::SetManualAudioRate(22048);
    platform::headless::SetManualAudioLeadFrames(lead);
    config_settings::ResetForTests();
    CApp::ResetForTests();
    InstallProgramWiring();
    SoundData().fetchEntry = [this](int id) -> std::span<const uint8_t> {
      auto it = entries.find(id);
      if (it == entries.end()) return {};
      return it->second;
    };
    SoundManager::ResetForTests();
  }
  void TearDown() override {
    SoundManager::ResetForTests();
    InstallProgramWiring();
  }

  void Start() {
    SoundManager::CSoundManager();
    SoundManager::InitDirectSound();
  }

  void AddSound(int id, const std::vector<int16_t>& samples) { entries[id] = sampledata::MakeSoundEntry("t", samples); }

  // Values 1, 2, 3, ... (never 0, so silence can be told apart).
  static std::vector<int16_t> Ramp(size_t n) {
    std::vector<int16_t> r(n);
    for (size_t i = 0; i < n; ++i) r[i] = static_cast<int16_t>(i % 30000 + 1);
    return r;
  }

  // Advances the output in steps, running the sound update after each; returns the left channel.
  static std::vector<int16_t> Run(uint32_t frames, uint32_t step = 1000) {
    std::vector<int16_t> left;
    for (uint32_t done = 0; done < frames; done += step) {
      auto out = platform::headless::AdvanceAudio(step);
      for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
      SoundManager::Update();
    }
    return left;
  }

  static uint32_t PlayCursor(int channel) {
    uint32_t play = 0, write = 0;
    SoundManager::Channel(channel)->Buffer()->GetCurrentPosition(&play, &write);
    return play;
  }

  uint32_t lead = 256;
  std::map<int, std::vector<uint8_t>> entries;
};
