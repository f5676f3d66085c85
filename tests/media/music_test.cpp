// Music requests, the fade-out, combat songs, the end of a song and the volume, on the recording
// fake sequencer with the sample installation's songs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "app/wiring.h"
#include "app/winmain.h"
#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/tick_source.h"
#include "media/audio_random.h"
#include "media/audio_world.h"
#include "media/music_manager.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/sound_files.h"

namespace {

using platform::midi::FakeSequencer;

// Drives MusicManager through its static calls and checks the result on a fake sequencer that
// records what it was told. SetUp installs the fake before it builds the manager, and the clock is
// a fake that After moves by hand. Time and work are separate here: After ages a request, Update
// advances fades and the idle check, and DispatchNotices hands end-of-song messages to
// MainWndProc. The manager's state is shared by the whole process, so SetUp and TearDown both
// reset it.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::UseFakeClocks(true);
    platform::SetFakeClocks(100000, 100000);
    InitTickSource();
    folder_ = testenv::MakeScratchFolder("music");
    ASSERT_TRUE(sampledata::WriteSongs(folder_));
    config_settings::ResetForTests();
    CApp::ResetForTests();
    CApp::Instance().programFolder = folder_;
    InstallProgramWiring();
    auto fake = std::make_unique<FakeSequencer>();
    // Set before the manager is built, because the last test expects exactly this value back after
    // DestroyMusicManager.
    fake->volume = 0x80008000u;
    // The raw pointer is taken before the move empties fake. The platform owns the sequencer from
    // then on, so seq_ must not be used once TearDown has reset it.
    seq_ = fake.get();
    platform::midi::SetSequencerForTests(std::move(fake));
    shutdownSequenceStarted = false;
    MusicManager::ResetForTests();
    MusicManager::CMusicManager();
  }
  void TearDown() override {
    shutdownSequenceStarted = false;
    // Comes before the resets because the shutdown test's sink refers to a vector local to that
    // test, which is gone by now.
    KSReport::SetSinkForTests(nullptr);
    MusicManager::ResetForTests();
    platform::midi::sequencer::ResetForTests();
    InstallProgramWiring();
    platform::UseFakeClocks(false);
    platform::ClearMessageQueueForTests();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static void After(uint32_t ms) { platform::AdvanceFakeClocks(ms); }
  std::string OpenName() const { return std::filesystem::path(seq_->OpenPath()).filename().string(); }
  size_t Opens() const { return seq_->OpenedPaths().size(); }
  // Delivers the pending window messages to the main window's procedure.
  static int DispatchNotices() {
    int n = 0;
    platform::Message m;
    while (platform::PeekMessage(m)) {
      if (m.message == platform::MM_MCINOTIFY) ++n;
      MainWndProc(m);
    }
    return n;
  }

  FakeSequencer* seq_ = nullptr;

 public:
  std::string folder_;
};

struct RequestCase {
  const char* name;
  std::function<void(MusicTest&)> before;
  int song, close, force;
  bool result;
  std::string playing;  // the song file open afterwards ("" for none)
  std::string pending;  // queued behind a fade-out
};

TEST_F(MusicTest, Requests) {
  // A failed ASSERT_TRUE returns from the lambda alone, so the case that called it still runs on.
  auto playing8 = [](MusicTest&) { ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0)); };
  // A true result does not promise that the song will play. Song 9 asked for 9000 ms after song 8
  // returns true and is dropped with nothing queued, while at 10001 ms the same request is queued
  // behind a fade.
  const std::vector<RequestCase> cases = {
      {"start-up song", nullptr, 8, 1, 0, true, "opening.mid", ""},
      {"number 49 is refused", nullptr, 49, 1, 0, false, "", ""},
      {"a negative number is refused", nullptr, -3, 1, 1, false, "", ""},
      {"music off: granted, nothing plays", [](MusicTest&) { MusicManager::EnableMusic(false); }, 8, 1, 0, true, "", ""},
      {"the current song is not restarted", playing8, 8, 1, 1, true, "opening.mid", ""},
      {"within 10 s an unforced request is dropped",
       [&](MusicTest& t) { playing8(t); After(9000); }, 9, 1, 0, true, "opening.mid", ""},
      {"a forced request fades out first", playing8, 42, 1, 1, true, "opening.mid", "death.mid"},
      {"after 10 s an unforced one fades out too",
       [&](MusicTest& t) { playing8(t); After(10001); }, 9, 1, 0, true, "opening.mid", "harbour.mid"},
      {"one pending song: the later replaces it",
       [&](MusicTest& t) { playing8(t); ASSERT_TRUE(MusicManager::PlaySong(42, 1, 1)); }, 40, 1, 1, true,
       "opening.mid", "combat3.mid"},
      {"a song missing from both folders fails",
       [](MusicTest& t) { std::filesystem::remove(std::filesystem::path(t.folder_) / "music" / "harbour.mid"); }, 9, 1,
       0, false, "", ""},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case first tears that down and builds
    // afresh. The last case's state is left for the framework's own TearDown.
    TearDown();
    SetUp();
    if (c.before) c.before(*this);
    EXPECT_EQ(MusicManager::PlaySong(c.song, c.close, c.force), c.result);
    EXPECT_EQ(OpenName(), c.playing);
    EXPECT_EQ(MusicManager::PendingSong(), c.pending);
    EXPECT_EQ(MusicManager::Fading(), !c.pending.empty());
  }
}

TEST_F(MusicTest, AfterAMissingSongNoDeviceStaysOpen) {
  std::filesystem::remove(std::filesystem::path(folder_) / "music" / "harbour.mid");
  EXPECT_FALSE(MusicManager::PlaySong(9, 1, 0));
  EXPECT_EQ(MusicManager::Device(), 0u);
  // The clock has not moved since the failure, yet this unforced request starts at once: a failed
  // song does not begin the ten-second wait.
  EXPECT_TRUE(MusicManager::PlaySong(10, 0, 0));
  EXPECT_EQ(OpenName(), "market.mid");
}

TEST_F(MusicTest, ShutdownRefusesWithItsReport) {
  std::vector<std::string> errors;
  KSReport::SetSinkForTests([&](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Error) errors.push_back(text);
  });
  shutdownSequenceStarted = true;
  EXPECT_FALSE(MusicManager::PlaySong(8, 1, 0));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("MusicManager::PlaySong: 'shutdownSequenceStarted'. program would probably crash if we "
                           "did not 'return FALSE'!"),
            std::string::npos);
  EXPECT_EQ(Opens(), 0u);
}

// From 255, 25 steps of 10 give 245 down to 5. The 26th step would pass zero, so it starts the
// pending song and sets 255 again without writing a zero level.
TEST_F(MusicTest, FadeTakes26WorldStepsThenThePendingSongStarts) {
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  ASSERT_TRUE(MusicManager::PlaySong(42, 1, 1));
  EXPECT_EQ(MusicManager::CurrentSong(), 42) << "queued songs become current at once";
  int steps = 0;
  // The limit of 100 ends the loop if a fade never finishes.
  while (MusicManager::Fading() && steps < 100) {
    MusicManager::Update();
    ++steps;
  }
  EXPECT_EQ(steps, 26);
  EXPECT_EQ(OpenName(), "death.mid");
  EXPECT_TRUE(seq_->Playing());
  // The level went down in steps of 10 and is back at full for the new song.
  std::vector<uint32_t> levels;
  for (const auto& call : seq_->calls)
    if (call.what == "setvolume") levels.push_back(call.value);
  ASSERT_GE(levels.size(), 27u);
  // The multiplier puts the level in the high byte of both 16-bit halves, so 245 (0xF5) becomes
  // 0xF500F500.
  EXPECT_EQ(levels[1], 245u * 0x01000100u);
  EXPECT_EQ(levels[levels.size() - 2], 5u * 0x01000100u);
  EXPECT_EQ(levels.back(), 255u * 0x01000100u);
}

TEST_F(MusicTest, VolumeChangeDuringAFadeAppliesWhatTheFadeReached) {
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  MusicManager::SetVolume(0);
  EXPECT_EQ(seq_->volume, 0u);
  MusicManager::SetVolume(200);
  ASSERT_TRUE(MusicManager::PlaySong(42, 1, 1));
  for (int i = 0; i < 5; ++i) MusicManager::Update();
  MusicManager::SetVolume(100);
  // Five steps of 10 have taken 50 off, and that amount is kept when the volume changes: 100 - 50
  // = 50.
  EXPECT_EQ(seq_->volume, 50u * 0x01000100u);
}

TEST_F(MusicTest, CombatSongsInWarModeAndIdleSongsAfter) {
  bool war = true;
  // Captures war by reference, so clearing it further down changes what the manager sees without a
  // new view.
  AudioWorld().view = [&] { return AudioWorldView{true, 10, 10, war}; };
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  AudioSeedRandom(7);
  uint32_t state = 7u * 214013u + 2531011u;
  // Repeats the generator's first draw to predict the choice among songs 38 to 40. Seed 7 gives
  // state 4029102, whose upper part is 61, and 61 % 3 = 1 selects song 39, combat2.mid.
  int expected = 38 + static_cast<int>((state >> 16) & 0x7FFF) % 3;
  // A fade from full volume uses 26 of these 66 updates, which leaves 40 for the check that
  // requests the song.
  for (int i = 0; i < 36 + 30; ++i) MusicManager::Update();
  EXPECT_EQ(MusicManager::CurrentSong(), expected);
  EXPECT_EQ(OpenName(), std::string("combat") + std::to_string(expected - 37) + ".mid");
  war = false;
  for (int i = 0; i < 36 + 30; ++i) MusicManager::Update();
  EXPECT_GE(MusicManager::CurrentSong(), 0);
  EXPECT_LE(MusicManager::CurrentSong(), 8);
  EXPECT_TRUE(seq_->Playing());
  // Searching from position 0 tests just the start of the name. The idle song is not predicted, so
  // its range and prefix are checked instead.
  EXPECT_EQ(OpenName().rfind("combat", 0), std::string::npos);
}

TEST_F(MusicTest, AnEndedSongClosesSoTheCycleGoesOn) {
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  seq_->FinishSong();
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(OpenName(), "idle1.mid") << "the cycle's first song, although the ended one was still open";
  EXPECT_EQ(MusicManager::CyclePosition(), 1);
  After(20000);
  seq_->FinishSong();
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(OpenName(), "idle2.mid");
  // The idle check's plain request starts a song once the last one ended.
  AudioWorld().view = [] { return AudioWorldView{true, 10, 10, false}; };
  seq_->FinishSong();
  // The end notice is still in the queue, so the new song has to come from Update and not from
  // MainWndProc.
  MusicManager::Update();
  EXPECT_TRUE(seq_->Playing());
}

TEST_F(MusicTest, CloseOfAPlayingSongPostsOneAbortNotice) {
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  MusicManager::Stop();
  platform::Message m;
  // Reads the queue directly, so the notice does not reach MainWndProc and cannot set off another
  // song.
  ASSERT_TRUE(platform::PeekMessage(m));
  EXPECT_EQ(m.message, platform::MM_MCINOTIFY);
  EXPECT_EQ(m.wParam, platform::midi::MCI_NOTIFY_ABORTED);
  EXPECT_FALSE(platform::PeekMessage(m));
}

TEST_F(MusicTest, MusicOffClosesAndExitRestoresTheMidiVolume) {
  ASSERT_TRUE(MusicManager::PlaySong(8, 1, 0));
  MusicManager::EnableMusic(false);
  EXPECT_EQ(MusicManager::Device(), 0u);
  EXPECT_TRUE(MusicManager::PlaySong(9, 1, 1));
  EXPECT_EQ(OpenName(), "");
  MusicManager::DestroyMusicManager();
  EXPECT_EQ(seq_->volume, 0x80008000u);
}

}  // namespace
