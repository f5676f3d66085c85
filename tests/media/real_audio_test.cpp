// The real backend: song 8 and a sound effect of the sample installation through the SDL audio
// device (the dummy driver unless one is chosen), mixed on SDL's audio thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "media/music_manager.h"
#include "media/sound_data.h"
#include "media/sound_manager.h"
#include "media/stream_buf.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"
#include "world/data_cache.h"
#include "world/def_tables.h"

namespace {

// Plays a song and two sounds on the real backend and checks that the output advances by itself.
// The setup runs in layers: a sample installation on disk, then the wiring, the file manager, the
// .def tables and the block cache, and last the managers, which find their data through these. The
// backend is switched to the real one before the sequencer and managers are reset and built.
// Playback is then watched in real time, and shutdown must leave the output closed.
TEST(RealAudio, StartupSongAndASoundEffectPlayThroughTheDevice) {
  if (!std::filesystem::exists(platform::midi::kDefaultSoundFont)) GTEST_SKIP() << "no soundfont";
  // The final 0 keeps a driver already set in the environment. It has to be set before SDL opens
  // its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testenv::UseFreshHeadlessPlatform();
  game_tick::ResetForTests();
  config_settings::ResetForTests();
  std::string folder = testenv::UseFreshProgramFolder("real-audio");
  CApp::Instance().programFolder = folder + "/";
  sampledata::RegisterAllWriters();
  ASSERT_TRUE(sampledata::WriteInstallation(folder));
  // PlaySong refuses requests while this flag is set.
  shutdownSequenceStarted = false;
  // The program's wiring: the sounds come through the block cache, their ids and the song numbers
  // through the .def tables.
  InstallProgramWiring();
  FileManager::startup();
  ASSERT_EQ(DefTableSet::LoadAll(), 1);
  CDHDCache::ResetForTests();
  CApp::Instance().hdUsage = true;
  CDHDCache::startup();
  CDHDCache::Init();
  // The destructor also runs when a failed ASSERT or a GTEST_SKIP returns early. On the normal
  // path the managers have already been destroyed at the end of the test, so both destroy calls
  // must bear being repeated.
  struct Cleanup {
    ~Cleanup() {
      MusicManager::DestroyMusicManager();
      SoundManager::DestroySoundManager();
      platform::midi::sequencer::ResetForTests();
      platform::SelectBackend(platform::BackendKind::Headless);
      platform::ClearMessageQueueForTests();
      MusicManager::ResetForTests();
      SoundManager::ResetForTests();
      sound_data::ResetForTests();
      CDHDCache::ResetForTests();
      DefTableSet::FreeAll();
      FileManager::ResetForTests();
    }
  } cleanup;

  platform::SelectBackend(platform::BackendKind::Real);
  platform::midi::sequencer::ResetForTests();  // the real backend's sequencer: FluidSynth
  SoundManager::ResetForTests();
  MusicManager::ResetForTests();
  SoundManager::CSoundManager();
  MusicManager::CMusicManager();
  SoundManager::InitDirectSound();
  if (!SoundManager::HasPrimaryBuffer()) GTEST_SKIP() << "no SDL audio device here";
  EXPECT_TRUE(MusicManager::PlaySong(8, 1, 0));
  EXPECT_TRUE(MusicManager::IsPlaying());
  int channel = SoundManager::PlaySound(81);
  ASSERT_EQ(channel, 0);
  // Channel 0 is still taken by sound 81, so this one gets channel 1, which records the translated
  // id 1000.
  EXPECT_EQ(SoundManager::PlaySound(1001, 0, 0, 0, 0, 1), 1) << "1001 stands for 1000 in \"sound.def\"";
  EXPECT_EQ(SoundManager::Channel(1)->soundId, 1000);
  uint32_t before = 0, after = 0;
  SoundManager::Channel(channel)->Buffer()->GetCurrentPosition(&before, nullptr);
  // Waits about 400 ms of real time, since the audio thread keeps its own pace and no fake clock
  // can move it.
  for (int i = 0; i < 40; ++i) {
    platform::SleepMs(10);
    SoundManager::Update();
  }
  SoundManager::Channel(channel)->Buffer()->GetCurrentPosition(&after, nullptr);
  // How far the cursor gets depends on the machine, so the test asks just for a change.
  EXPECT_NE(before, after) << "the device's audio thread mixes the channel";
  EXPECT_TRUE(MusicManager::IsPlaying());

  MusicManager::DestroyMusicManager();
  SoundManager::DestroySoundManager();
  platform::midi::sequencer::ResetForTests();
  // Holds only after both managers and the sequencer have let go of the output, hence the three
  // calls before it.
  EXPECT_FALSE(platform::audio::OutputOpen()) << "the last user closed the device";
}

}  // namespace
