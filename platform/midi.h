#pragma once
// The MIDI song sequencer in the manner of the multimedia "sequencer" device the music code is
// written against: open a song file as a device, ask its mode and port, play it with a completion
// notice, close it; and the MIDI output volume.
//
// The notice is the window message MM_MCINOTIFY (wParam: one of the MCI_NOTIFY_* codes, lParam:
// the device id), posted to the main loop's queue when a song ends and when closing a device
// aborts the song it was playing.
//
// On the real backend songs are rendered by FluidSynth inside the sound mixer (timed by the samples
// rendered) with a General MIDI soundfont; the headless backend uses a fake that records its calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::midi {

enum NotifyCode : uint32_t {
  MCI_NOTIFY_SUCCESSFUL = 0x1,
  MCI_NOTIFY_SUPERSEDED = 0x2,
  MCI_NOTIFY_ABORTED = 0x4,
  MCI_NOTIFY_FAILURE = 0x8,
};

enum class Mode { NotReady, Stopped, Playing };

class Sequencer {
 public:
  virtual ~Sequencer() = default;
  // Opens a song file; the device id (never 0), or 0 when the file is missing, is not a MIDI file
  // or the sequencer is busy with another open device.
  virtual uint32_t Open(const std::string& path) = 0;
  virtual bool QueryMode(uint32_t device, Mode* mode) = 0;
  virtual bool QueryPort(uint32_t device, int* port) = 0;
  // Plays from the start; with notify, the completion notice follows when it ends or is aborted.
  virtual bool Play(uint32_t device, bool notify) = 0;
  virtual bool Close(uint32_t device) = 0;
  // The MIDI output volume: left in the low 16 bits, right in the high 16 bits.
  virtual bool HasVolumeControl() = 0;
  virtual bool GetVolume(uint32_t* volume) = 0;
  virtual bool SetVolume(uint32_t volume) = 0;
};

// True when the file exists and starts with a MIDI header chunk.
bool IsMidiFile(const std::string& path);

// The soundfont of the FluidSynth sequencer (a setting; the default is Debian's General MIDI font).
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
void SetSoundFontPath(const std::string& path);
std::string SoundFontPath();

// The sequencer of the current backend, made on first use.
Sequencer& TheSequencer();
void SetSequencerForTests(std::unique_ptr<Sequencer> sequencer);
namespace sequencer {
void ResetForTests();
}  // namespace sequencer

std::unique_ptr<Sequencer> MakeFluidSynthSequencer(const std::string& soundFont);

// The recording fake (headless backend and tests).
class FakeSequencer : public Sequencer {
 public:
  struct Call {
    std::string what;  // "open", "mode", "port", "play", "close", "getvolume", "setvolume"
    std::string path;  // open
    uint32_t device = 0;
    uint32_t value = 0;  // setvolume
  };

  uint32_t Open(const std::string& path) override;
  bool QueryMode(uint32_t device, Mode* mode) override;
  bool QueryPort(uint32_t device, int* port) override;
  bool Play(uint32_t device, bool notify) override;
  bool Close(uint32_t device) override;
  bool HasVolumeControl() override { return volumeControl; }
  bool GetVolume(uint32_t* volume) override;
  bool SetVolume(uint32_t volume) override;

  // The playing song comes to its end (its notice is posted when it was played with notify).
  void FinishSong();
  // The path of the open device's song, empty when none.
  std::string OpenPath() const;
  bool Playing() const;
  std::vector<std::string> OpenedPaths() const;

  std::vector<Call> calls;
  bool volumeControl = true;
  bool failPort = false;
  bool failPlay = false;
  uint32_t volume = 0xFFFFFFFFu;

 private:
  uint32_t nextId_ = 1;
  uint32_t device_ = 0;
  std::string path_;
  bool playing_ = false;
  bool notify_ = false;
};

}  // namespace platform::midi
