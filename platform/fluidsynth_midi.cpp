// The real sequencer: FluidSynth renders the song inside the sound mixer, so its timing follows the
// samples rendered (the player's sample timing source); the completion notice is posted from the
// mixer when the player reports the end of the song.
#include <fluidsynth.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/messages.h"
#include "platform/midi.h"

namespace platform::midi {
namespace {

constexpr size_t kMaxSongBytes = 4u << 20;

void PostNotice(uint32_t code, uint32_t device) {
  Message m;
  m.message = MM_MCINOTIFY;
  m.wParam = code;
  m.lParam = device;
  PostMessage(m);
}

// Holds one song at a time. device_ is 0 while none is open and each successful Open hands out a
// new id, so calls with an old id fail. The synthesiser outlives the songs: it is made by the
// first Open that needs it and kept until destruction.
class FluidSequencer : public Sequencer, public AudioStreamSource {
 public:
  explicit FluidSequencer(std::string soundFont) : soundFont_(std::move(soundFont)) {}

  ~FluidSequencer() override {
    // Leaves the mixer first, so RenderAdd is not called on a synthesiser being torn down, and
    // does so without mutex_, which RenderAdd takes itself.
    if (registered_) audio::RemoveStreamSource(this);
    {
      std::lock_guard<std::mutex> g(mutex_);
      // The player uses the synthesiser and the synthesiser uses the settings, so they are deleted
      // in that order.
      DeletePlayer();
      if (synth_) delete_fluid_synth(synth_);
      if (settings_) delete_fluid_settings(settings_);
      synth_ = nullptr;
      settings_ = nullptr;
    }
    if (outputHeld_) audio::ReleaseOutput();
  }

  uint32_t Open(const std::string& path) override {
    // EnsureSynth comes last, so a busy device or a file that is not MIDI does not claim the sound
    // output.
    if (device_ != 0 || !IsMidiFile(path) || !EnsureSynth()) return 0;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > kMaxSongBytes) return 0;
    std::lock_guard<std::mutex> g(mutex_);
    song_ = std::move(bytes);
    device_ = nextId_++;
    playing_ = false;
    return device_;
  }

  bool QueryMode(uint32_t device, Mode* mode) override {
    std::lock_guard<std::mutex> g(mutex_);
    if (device == 0 || device != device_) return false;
    *mode = playing_ ? Mode::Playing : Mode::Stopped;
    return true;
  }

  bool QueryPort(uint32_t device, int* port) override {
    if (device == 0 || device != device_) return false;
    *port = 0;
    return true;
  }

  bool Play(uint32_t device, bool notify) override {
    std::lock_guard<std::mutex> g(mutex_);
    if (device == 0 || device != device_) return false;
    // A fresh player for each call, so the song starts from its beginning even if it was already
    // playing.
    DeletePlayer();
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, song_.data(), song_.size()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK) {
      DeletePlayer();
      return false;
    }
    playing_ = true;
    notify_ = notify;
    return true;
  }

  bool Close(uint32_t device) override {
    std::lock_guard<std::mutex> g(mutex_);
    if (device == 0 || device != device_) return false;
    // Posted before device_ is cleared, because the notice carries the id. A song that has ended
    // already has playing_ false, so it gets no second notice.
    if (playing_ && notify_) PostNotice(MCI_NOTIFY_ABORTED, device_);
    DeletePlayer();
    // Silences notes still sounding, which would otherwise ring on into the next song.
    fluid_synth_system_reset(synth_);
    device_ = 0;
    playing_ = false;
    song_.clear();
    return true;
  }

  bool HasVolumeControl() override { return true; }
  bool GetVolume(uint32_t* volume) override {
    std::lock_guard<std::mutex> g(mutex_);
    *volume = volume_;
    return true;
  }
  bool SetVolume(uint32_t volume) override {
    std::lock_guard<std::mutex> g(mutex_);
    volume_ = volume;
    return true;
  }

  void RenderAdd(float* mix, uint32_t frames, uint32_t) override {
    std::lock_guard<std::mutex> g(mutex_);
    // The source stays registered between songs and then adds nothing to the mix.
    if (!synth_ || device_ == 0) return;
    // Two floats per frame: the initial 4096 cover 2048 frames, and a larger request grows the
    // buffer.
    if (scratch_.size() < static_cast<size_t>(frames) * 2) scratch_.resize(static_cast<size_t>(frames) * 2);
    float* s = scratch_.data();
    // Both channels go into one interleaved buffer: left from offset 0, right from offset 1, each
    // with a step of 2.
    fluid_synth_write_float(synth_, static_cast<int>(frames), s, 0, 2, s, 1, 2);
    // The low 16 bits are the left volume, the high 16 the right, scaled so that full volume lifts
    // a sample of 1.0 to 32767. For 0x8000FFFF, left is 32767 and right about 16384.
    float left = static_cast<float>(volume_ & 0xFFFF) / 65535.0f * 32767.0f;
    float right = static_cast<float>(volume_ >> 16) / 65535.0f * 32767.0f;
    for (uint32_t i = 0; i < frames; ++i) {
      mix[2 * i] += s[2 * i] * left;
      mix[2 * i + 1] += s[2 * i + 1] * right;
    }
    // Looked at after rendering, because the player moves on only as samples are rendered; the
    // final block is thus in the mix before the notice goes out.
    if (playing_ && player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
      playing_ = false;
      if (notify_) PostNotice(MCI_NOTIFY_SUCCESSFUL, device_);
    }
  }

 private:
  void DeletePlayer() {
    if (!player_) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }

  bool EnsureSynth() {
    if (synth_) return true;
    if (failed_) return false;
    // Set up front and cleared only on full success, so any early return below leaves it set and
    // later Opens fail at once instead of retrying and printing again.
    failed_ = true;
    if (!audio::AcquireOutput()) return false;
    outputHeld_ = true;
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    // Needs the output acquired above, whose rate it copies, and must come before new_fluid_synth,
    // which reads the settings when it is created.
    fluid_settings_setnum(settings_, "synth.sample-rate", static_cast<double>(audio::OutputRate()));
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    fluid_synth_t* synth = new_fluid_synth(settings_);
    if (!synth) return false;
    if (fluid_synth_sfload(synth, soundFont_.c_str(), 1) == FLUID_FAILED) {
      std::fprintf(stderr, "MIDI: the soundfont %s could not be loaded; music stays silent\n", soundFont_.c_str());
      delete_fluid_synth(synth);
      return false;
    }
    {
      // Published only once the soundfont is loaded, so a non-null synth_ means one that can play.
      std::lock_guard<std::mutex> g(mutex_);
      synth_ = synth;
    }
    audio::AddStreamSource(this);
    registered_ = true;
    failed_ = false;
    return true;
  }

  std::string soundFont_;
  std::mutex mutex_;  // the synthesiser, the player and the song state, shared with the mixer
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  std::vector<uint8_t> song_;
  std::vector<float> scratch_ = std::vector<float>(4096);
  uint32_t device_ = 0;
  uint32_t nextId_ = 1;
  uint32_t volume_ = 0xFFFFFFFFu;
  bool playing_ = false;
  bool notify_ = false;
  bool failed_ = false;
  bool outputHeld_ = false;
  bool registered_ = false;
};

}  // namespace

std::unique_ptr<Sequencer> MakeFluidSynthSequencer(const std::string& soundFont) {
  return std::make_unique<FluidSequencer>(soundFont);
}

}  // namespace platform::midi
