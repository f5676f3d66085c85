// The real backend's sound output: one SDL2 audio device, 16-bit stereo at the device's rate
// (48 kHz asked for), filled by the mixer from SDL's audio thread.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "platform/audio_core.h"

namespace platform::audio {
namespace {

// Runs on SDL's audio thread. SDL counts bytes and the mixer counts frames: a stereo frame of two
// 16-bit samples takes 4 bytes, so 4096 bytes are 1024 frames.
void Callback(void*, Uint8* stream, int len) {
  MixPass(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len / 4));
}

class SdlOutput : public OutputBackend {
 public:
  bool Open() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "SDL audio could not start: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked. SDL converts any other difference itself, so
    // Callback can count on 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      std::fprintf(stderr, "SDL audio device could not open: %s\n", SDL_GetError());
      // Balances the SDL_InitSubSystem above, as Close does nothing while device_ is 0.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = static_cast<uint32_t>(have.freq);
    lead_ = have.samples;
    // SDL opens a device paused. The rate and lead are stored before this call starts the
    // callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  void Close() override {
    // Zero means no device is open, so a repeated Close does not quit the audio subsystem twice.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  uint32_t Rate() const override { return rate_; }
  uint32_t LeadFrames() const override { return lead_; }

 private:
  SDL_AudioDeviceID device_ = 0;
  uint32_t rate_ = 48000;
  uint32_t lead_ = 1024;
};

}  // namespace

std::unique_ptr<OutputBackend> MakeSdlOutput() { return std::make_unique<SdlOutput>(); }

}  // namespace platform::audio
