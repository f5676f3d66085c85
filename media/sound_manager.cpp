/*
 * Runs the sound effects and the ambient loop over a fixed set of streaming channels, all from one
 * shared State. A request goes from PlaySoundAt through PlaySound, which resolves the alias, lets
 * ChooseChannel pick a channel and hands the sound to that channel's Play. Nothing sounds until
 * InitDirectSound has made the primary buffer, since PlaySound refuses without one. Update must
 * then be called regularly: it keeps the channels filled and moves the two ambient loops through
 * their cross-fade.
 */
#include "media/sound_manager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "core/ks_report.h"
#include "media/audio_aliases.h"
#include "core/config.h"
#include "media/audio_world.h"
#include "media/sound_data.h"
#include "media/sound_entry.h"
#include "media/sound_error.h"
#include "media/sound_rules.h"
#include "media/stream_buf.h"
#include "platform/audio.h"

using platform::SoundResult;

namespace {

constexpr int kNoLoopAttenuation = -10000;
// Hundredths of a decibel per Update: a loop rises from -2500 to kLoudestLoop in 15 calls and
// fades back over the same number.
constexpr int kFadeStep = 20;
constexpr int kLoudestLoop = -2200;
const platform::WaveFormat kPrimaryFormat{2, 22048, 16};

struct State {
  bool enabled = true;
  int masterVolume = 255;
  std::unique_ptr<platform::SoundDevice> device;
  std::unique_ptr<platform::SoundBuffer> primary;
  std::array<std::unique_ptr<CStreamBuf>, SoundManager::kChannels> channels;
  SoundManager::AmbientLoop current{0, -1, -2500};
  SoundManager::AmbientLoop outgoing{0, -1, kNoLoopAttenuation};
};
State& S() {
  static State s;
  return s;
}

bool NoLoopId(int id) { return id == 0 || id == 0xFFFF; }

// Null for -1 as well, so a loop without a channel needs no test of its own.
CStreamBuf* ChannelAt(int index) {
  if (index < 0 || index >= SoundManager::kChannels) return nullptr;
  return S().channels[static_cast<size_t>(index)].get();
}

void ClearOutgoing() { S().outgoing = {0, -1, kNoLoopAttenuation}; }

void RescaleAll() {
  float factor = static_cast<float>(S().masterVolume) / 255.0f;
  for (auto& c : S().channels)
    if (c) c->Rescale(factor);
}

void PlayPrimary() {
  if (!S().primary) return;
  SoundResult r = S().primary->Play(platform::SBP_LOOPING);
  if (r != SoundResult::Ok) ShowDirectSoundError("Failed to start playing primary buffer", r, "");
}

}  // namespace

void SoundManager::CSoundManager() {
  KSReport::trace("SoundManager::CSoundManager(): begin.\n");
  State& s = S();
  s.enabled = Config().sound;
  s.masterVolume = std::clamp(Config().soundVol, 0, 255);
  s.device.reset();
  s.primary.reset();
  for (auto& c : s.channels) c.reset();
  s.current = {0, -1, -2500};
  ClearOutgoing();
}

// Returns at once while a device is held. When a later step fails the device stays but primary is
// null, and that null is what PlaySound, Update and EnableSound test before touching the output.
void SoundManager::InitDirectSound() {
  State& s = S();
  if (s.device) return;
  SoundResult r = SoundResult::Ok;
  s.device = platform::CreateSoundDevice(&r);
  if (!s.device) {
    KSReport::message("SoundManager::InitDirectSound: no sound device; running silent.\n");
    return;
  }
  const uintptr_t window = 1;  // the program's one main window
  r = s.device->SetCooperativeLevel(window, platform::SCL_EXCLUSIVE);
  if (r != SoundResult::Ok) {
    char extra[64] = "";
    if (r == SoundResult::InvalidParam) std::snprintf(extra, sizeof extra, "Window Handle == %d", static_cast<int>(window));
    ShowDirectSoundError("Failed to set cooperative level", r, extra);
    return;
  }
  platform::SoundBufferDesc desc;
  desc.flags = platform::SBF_PRIMARY | platform::SBF_CTRL_VOLUME;
  r = s.device->CreateSoundBuffer(desc, &s.primary);
  if (r != SoundResult::Ok || !s.primary) {
    s.primary.reset();
    ShowDirectSoundError("Failed to create primary sound buffer", r, "");
    return;
  }
  s.primary->SetFormat(kPrimaryFormat);  // a refused format is not fatal
  KSReport::message("SoundManager::InitDirectSound: sound output open at %u Hz.\n", platform::audio::OutputRate());
  // Made even with sound switched off, so that EnableSound(true) later has only to rescale them
  // and start the primary buffer.
  for (auto& c : s.channels) c = std::make_unique<CStreamBuf>(*s.device);
  if (s.enabled) {
    RescaleAll();
    PlayPrimary();
  }
}

void SoundManager::DestroySoundManager() {
  KSReport::trace("SoundManager::~CSoundManager(): begin.\n");
  State& s = S();
  for (auto& c : s.channels) c.reset();
  s.primary.reset();
  s.device.reset();
}

int SoundManager::PlaySound(int id, int pan, int attenuation, int loop, int pitchRange, int allowDuplicate) {
  State& s = S();
  if (id >= 0 && id <= 0xFFFF) id = SoundAlias(id);
  if (!s.enabled || !sound_entry::ValidSoundId(id) || !s.primary) return -1;

  std::array<sound_rules::ChannelInfo, kChannels> info;
  for (int i = 0; i < kChannels; ++i) {
    CStreamBuf* c = ChannelAt(i);
    if (!c || !c->HasBuffer()) continue;
    info[static_cast<size_t>(i)] = {true, c->soundId, c->CurrentVolume()};
  }
  sound_rules::Choice choice =
      sound_rules::ChooseChannel(info, id, allowDuplicate != 0, s.current.channel, s.outgoing.channel);
  // The sound is already running there; it is neither restarted nor given the new pan and
  // attenuation.
  if (choice.duplicate) return choice.channel;
  if (choice.channel < 0) return -1;

  // Without samples Play would do nothing, yet the channel number would be returned as if the
  // sound had started.
  if (FetchSoundSamples(id, false).empty()) return -1;
  int frequency = sound_rules::PitchFrequency(pitchRange);
  ChannelAt(choice.channel)->Play(id, std::clamp(pan, -10000, 10000), attenuation, loop != 0, frequency);
  return choice.channel;
}

int SoundManager::PlaySoundAt(int id, int16_t x, int16_t y, float scale, int loop, int pitchRange,
                              int allowDuplicate) {
  AudioWorldView w = CurrentAudioWorld();
  if (!w.playerExists) return -1;
  int distance = AudioCellDistance(x, y, w.x, w.y);
  int attenuation = sound_rules::PositionalAttenuation(distance, scale);
  int dx = 0, dy = 0;
  AudioCellOffset(w.x, w.y, x, y, dx, dy);
  int pan = sound_rules::PositionalPan(dx, dy, Config().reverseSpeakers);
  return PlaySound(id, pan, attenuation, loop, pitchRange, allowDuplicate);
}

int SoundManager::PlaySoundIfEnabled(int id, int pan, int attenuation) {
  if (!S().enabled) return -1;
  return PlaySound(id, pan, attenuation, 0, 0, 0);
}

void SoundManager::SetAmbientSound(int id) {
  State& s = S();
  if (id == s.current.id) return;
  if (id == s.outgoing.id && !NoLoopId(id) && s.outgoing.channel != -1) {
    // Five updates after A gave way to B, A is at -2300 and B at -2400; asking for A again lets it
    // climb from -2300 while B sinks from -2400, with no restart.
    std::swap(s.current, s.outgoing);
    return;
  }
  // Only two loops can overlap, so an older one still fading is cut short here.
  if (CStreamBuf* old = ChannelAt(s.outgoing.channel)) old->StopAndRelease();
  // Done before PlaySound, which shields the outgoing loop's channel from being taken for the new
  // sound.
  s.outgoing = s.current;
  s.current.id = id;
  s.current.attenuation = -2500;
  s.current.channel = -1;
  if (!NoLoopId(id)) s.current.channel = PlaySound(id, 0, -2500, 1, 0, 0);
  // Two ids can share one alias; PlaySound then returns the channel that already plays the sound.
  // Forgetting the outgoing loop keeps Update from fading out and freeing the channel the new loop
  // now uses.
  if (s.current.channel != -1 && s.current.channel == s.outgoing.channel) ClearOutgoing();
}

void SoundManager::Update() {
  State& s = S();
  if (!s.enabled || !s.primary) return;
  for (auto& c : s.channels)
    if (c) c->Update();
  if (CStreamBuf* out = ChannelAt(s.outgoing.channel)) {
    s.outgoing.attenuation -= kFadeStep;
    if (s.outgoing.attenuation <= -2500) {
      out->StopAndRelease();
      ClearOutgoing();
    } else {
      out->SetScaledVolume(s.outgoing.attenuation);
    }
  }
  if (CStreamBuf* cur = ChannelAt(s.current.channel)) {
    s.current.attenuation = std::min(s.current.attenuation + kFadeStep, kLoudestLoop);
    cur->SetScaledVolume(s.current.attenuation);
  }
}

void SoundManager::SetVolume(int volume) {
  State& s = S();
  s.masterVolume = std::clamp(volume, 0, 255);
  if (s.primary) RescaleAll();
}

void SoundManager::EnableSound(bool on) {
  State& s = S();
  if (on) {
    // Set first because PlaySound refuses while it is false.
    s.enabled = true;
    if (s.primary) {
      RescaleAll();
      PlayPrimary();
    }
    // A loop chosen while sound was off has an id but no channel and starts here. One that kept
    // its channel is resumed by Update, which restarts a stopped buffer.
    if (!NoLoopId(s.current.id) && s.current.channel == -1)
      s.current.channel = PlaySound(s.current.id, 0, s.current.attenuation, 1, 0, 0);
    return;
  }
  s.enabled = false;
  // Read before ClearOutgoing sets it to -1.
  int outgoingChannel = s.outgoing.channel;
  ClearOutgoing();
  if (s.primary)
    if (CStreamBuf* out = ChannelAt(outgoingChannel)) out->StopAndRelease();
  s.current.attenuation = -2500;
  if (s.primary) {
    // The buffers are only halted: the channels keep their sound and read position, which lets
    // Update carry on after EnableSound(true).
    for (auto& c : s.channels)
      if (c) c->StopBuffer();
    SoundResult r = s.primary->Stop();
    if (r != SoundResult::Ok) ShowDirectSoundError("Failed to stop playing primary buffer", r, "");
  }
}

bool SoundManager::IsEnabled() { return S().enabled; }
int SoundManager::Volume() { return S().masterVolume; }
CStreamBuf* SoundManager::Channel(int index) { return ChannelAt(index); }
platform::SoundDevice* SoundManager::Device() { return S().device.get(); }
bool SoundManager::HasPrimaryBuffer() { return S().primary != nullptr; }
SoundManager::AmbientLoop SoundManager::CurrentLoop() { return S().current; }
SoundManager::AmbientLoop SoundManager::OutgoingLoop() { return S().outgoing; }

void SoundManager::ResetForTests() {
  // Leaves the switch, the volume and the loops as they were, hence the resets below.
  DestroySoundManager();
  S().enabled = true;
  S().masterVolume = 255;
  S().current = {0, -1, -2500};
  ClearOutgoing();
}
