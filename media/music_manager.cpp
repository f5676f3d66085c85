/*
 * Plays numbered MIDI songs on a single sequencer device, with all state in one static State.
 * PlaySong filters requests and passes a file name to StartSong, which opens the device or, while
 * a song is sounding, queues the name and begins a fade. Update has to be called regularly: it
 * advances the fade, starts the queued song and periodically picks a song to suit the player's
 * situation. CMusicManager resets the state and loads the settings, so it belongs before the other
 * calls.
 */
#include "media/music_manager.h"

#include <algorithm>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/game_clock.h"
#include "core/ks_report.h"
#include "core/shutdown_flags.h"
#include "core/tick_source.h"
#include "media/audio_aliases.h"
#include "media/audio_random.h"
#include "media/audio_world.h"
#include "media/song_table.h"
#include "platform/files.h"
#include "platform/midi.h"
#include "platform/settings_store.h"

namespace {

// While a song plays, unforced requests within this time of the last accepted one are dropped.
constexpr uint32_t kKeepSongMs = 10000;
constexpr int kIdleCheckSteps = 36;
// Taken off the level at each Update: from volume 255 the fade sounds for 25 calls and ends on the
// 26th.
constexpr int kFadeStep = 10;
constexpr size_t kPendingLimit = 255;

// A device of 0 means none is open. The fade is an amount subtracted from the volume, not a level,
// and the saved MIDI volume is 64 bits wide so that -1 can mean nothing was saved beside every
// 32-bit value.
struct State {
  uint32_t device = 0;
  bool enabled = true;
  int volume = 255;
  int fade = 0;
  bool fading = false;
  std::string pending;
  int currentSong = 0;
  int cyclePosition = 0;
  uint32_t startTime = 0;
  int countdown = 0;
  bool volumeSet = false;
  int64_t savedMidiVolume = -1;
};
State& S() {
  static State s;
  return s;
}

platform::midi::Sequencer& Seq() { return platform::midi::TheSequencer(); }

// No device or a failed query counts as not playing.
bool DevicePlaying() {
  platform::midi::Mode mode = platform::midi::Mode::NotReady;
  return S().device != 0 && Seq().QueryMode(S().device, &mode) && mode == platform::midi::Mode::Playing;
}

void CloseDevice() {
  if (S().device != 0) Seq().Close(S().device);
  S().device = 0;
}

// The multiplication puts the level in the high byte of both 16-bit halves: 255 gives 0xFF00FF00
// and 128 gives 0x80008000.
void ApplyLevel(int level) {
  if (!Seq().HasVolumeControl()) return;
  uint32_t l = static_cast<uint32_t>(std::clamp(level, 0, 255));
  Seq().SetVolume(l * 0x01000100u);
}

// Holds the cursor timer lock for a scope, so every way out of it releases the lock.
class BusyLock {
 public:
  BusyLock() { AcquireCursorTimerLock(); }
  ~BusyLock() { ReleaseCursorTimerLock(); }
  BusyLock(const BusyLock&) = delete;
  BusyLock& operator=(const BusyLock&) = delete;
};

}  // namespace

void MusicManager::CMusicManager() {
  KSReport::trace("MusicManager::CMusicManager(): begin.\n");
  State& s = S();
  s = State{};
  s.volume = std::clamp(Config().musicVol, 0, 255);
  s.enabled = Config().music;
  // The soundfont is a setting of the program folder's own store (never of a file the server sends).
  if (auto font = platform::GetSetting("SoundFont")) platform::midi::SetSoundFontPath(*font);
  AudioSeedRandom(TickSource());
  uint32_t v = 0;
  // Read before any level is set here, so that DestroyMusicManager can put the original volume
  // back.
  if (Seq().HasVolumeControl() && Seq().GetVolume(&v)) s.savedMidiVolume = v;
}

void MusicManager::DestroyMusicManager() {
  KSReport::trace("MusicManager::~CMusicManager(): begin.\n");
  CloseDevice();
  if (S().savedMidiVolume >= 0 && Seq().HasVolumeControl())
    Seq().SetVolume(static_cast<uint32_t>(S().savedMidiVolume));
}

// The name is checked before it is joined to a path, so it can only name an entry directly in the
// music folder. A refused name and a missing file both give an empty string.
std::string MusicManager::FindSongFile(const std::string& fileName) {
  if (!song_table::SafeFileName(fileName)) return {};
  std::string relative = "music\\" + fileName;
  std::string found = song_table::ResolveExisting(CApp::get_HDpath(relative.c_str()));
  const char* cd = FileManager::getCDPath();
  if (found.empty() && cd && *cd) found = song_table::ResolveExisting(CApp::get_CDpath(relative.c_str()));
  return found;
}

// True does not mean that sound has begun: it is also the answer when music is off or the song was
// only queued.
bool MusicManager::StartSong(const std::string& fileName, int) {
  State& s = S();
  if (!s.enabled) return true;
  // A running fade queues the song even if the old one has just ended. There is one pending slot,
  // so a later request replaces an earlier one.
  if (DevicePlaying() || s.fading) {
    s.fading = true;
    s.pending = fileName.substr(0, kPendingLimit);
    return true;
  }
  // A device still open here holds a song that has ended: close it, whatever the close flag, so
  // that the idle cycle and the next-song requests can start again.
  CloseDevice();
  std::string path = FindSongFile(fileName);
  if (path.empty()) {
    KSReport::warning("MusicManager::StartSong: \"music\\%s\" was not found.\n", fileName.c_str());
    return false;
  }
  s.device = Seq().Open(path);
  if (s.device == 0) return false;
  int port = 0;
  // A song that opened but cannot play must not leave its device open.
  if (!Seq().QueryPort(s.device, &port) || !Seq().Play(s.device, true)) {
    CloseDevice();
    return false;
  }
  KSReport::message("MusicManager::StartSong: playing \"music\\%s\".\n", fileName.c_str());
  return true;
}

bool MusicManager::PlaySong(int song, int closeFlag, int force) {
  State& s = S();
  // The alias is applied first, so the range check and the comparison with the current song see
  // the final number.
  if (song >= 0 && song <= 0xFFFF) song = MusicAlias(song);
  if (shutdownSequenceStarted) {
    KSReport::error(
        "MusicManager::PlaySong: 'shutdownSequenceStarted'. program would probably crash if we did not 'return "
        "FALSE'!\n");
    return false;
  }
  if (DevicePlaying() && !force && TickSource() - s.startTime < kKeepSongMs) return true;
  if (song < 0 || song >= song_table::kSongCount) return false;
  if (!s.enabled) return true;
  if (song == s.currentSong) return true;
  bool started;
  {
    BusyLock busy;
    started = StartSong(song_table::SongName(song), closeFlag);
  }
  if (!started) return false;
  // The configured volume is applied once, after the first successful start; later starts leave
  // the level alone.
  if (!s.volumeSet) {
    s.volume = std::clamp(Config().musicVol, 0, 255);
    ApplyLevel(s.volume - s.fade);
    s.volumeSet = true;
  }
  // Set for a queued song as well, so this can name the next song while the old one is still
  // fading out.
  s.currentSong = song;
  s.startTime = TickSource();
  return true;
}

void MusicManager::Update() {
  State& s = S();
  // The countdown starts at 0, so the first call checks at once and then every 36th call does.
  if (--s.countdown <= 0) {
    s.countdown = kIdleCheckSteps;
    AudioWorldView w = CurrentAudioWorld();
    if (s.enabled && w.playerExists) {
      bool playing = DevicePlaying();
      bool combatPlaying = playing && s.currentSong >= song_table::kFirstCombatSong &&
                           s.currentSong <= song_table::kLastCombatSong;
      if (w.warMode && Config().combatMusic) {
        // Force is set for changes into and out of combat music, so the ten-second rule cannot
        // hold them back.
        if (!combatPlaying) PlaySong(song_table::kFirstCombatSong + AudioRand() % 3, 1, 1);
      } else if (combatPlaying) {
        PlaySong(AudioRand() % 9, 1, 1);
      } else if (!playing) {
        PlaySong(AudioRand() % 9, 0, 0);
      }
    }
  }
  if (s.fading) {
    s.fade += kFadeStep;
    // The fade ends when the level would drop below 0 or when the song stops by itself.
    if (s.volume - s.fade >= 0 && DevicePlaying()) {
      ApplyLevel(s.volume - s.fade);
    } else {
      s.fade = 0;
      ApplyLevel(s.volume);
      // The flag must be cleared and the device closed before StartSong, which would otherwise
      // queue the song again instead of playing it.
      s.fading = false;
      CloseDevice();
      std::string next = s.pending;
      s.pending.clear();
      if (!next.empty()) {
        BusyLock busy;
        StartSong(next, 1);
      }
    }
  }
}

void MusicManager::PlayNextSong() {
  State& s = S();
  // A refused song keeps its position and is tried again on the next call.
  if (PlaySong(s.cyclePosition, 0, 0)) ++s.cyclePosition;
  AudioWorldView w = CurrentAudioWorld();
  if (w.playerExists) {
    if (w.warMode && Config().combatMusic) {
      // The position wraps within the range for the situation: past 40 back to 38 in war mode with
      // combat music on, past 8 back to 0 otherwise, and at 49 back to 0 outside the world.
      if (s.cyclePosition > song_table::kLastCombatSong) s.cyclePosition = song_table::kFirstCombatSong;
    } else if (s.cyclePosition > 8) {
      s.cyclePosition = 0;
    }
  } else if (s.cyclePosition >= song_table::kSongCount) {
    s.cyclePosition = 0;
  }
}

void MusicManager::Stop() { CloseDevice(); }

// Turning music on starts nothing by itself; the next idle check in Update does that.
void MusicManager::EnableMusic(bool on) {
  S().enabled = on;
  if (!on) CloseDevice();
}

void MusicManager::SetVolume(int volume) {
  S().volume = std::clamp(volume, 0, 255);
  // The fade is subtracted here too, so a volume change during a fade does not jump back to full
  // level.
  ApplyLevel(S().volume - S().fade);
}

bool MusicManager::IsEnabled() { return S().enabled; }
bool MusicManager::IsPlaying() { return DevicePlaying(); }
uint32_t MusicManager::Device() { return S().device; }
int MusicManager::CurrentSong() { return S().currentSong; }
int MusicManager::CyclePosition() { return S().cyclePosition; }
bool MusicManager::Fading() { return S().fading; }
int MusicManager::Fade() { return S().fade; }
std::string MusicManager::PendingSong() { return S().pending; }
int MusicManager::Volume() { return S().volume; }

void MusicManager::ResetForTests() { S() = State{}; }
