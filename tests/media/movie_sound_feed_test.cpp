// The movie's sound feeder: one pass at a time against the manual sound output (what is heard is
// the queued sound, without gap or repeat), and against the simulated clock; an over-long slot;
// the thread's stop handshake.
#include "media/movie_format.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/media/movie_fixture.h"

namespace {

class MovieSoundFeedTest : public MovieFixture {
 protected:
  // A player with its stream open on a movie of sound chunks only.
  void Open(const std::vector<uint8_t>& movie) {
    player = std::make_unique<MoviePlayer>();
    player->params = &params;
    params.player = player.get();
    ASSERT_EQ(MovieOpenStream(MovieMemorySource(movie), *player), 0);
    MovieInitSound(*player);
    MovieCreateSoundBuffer(*player);
  }
  void TearDown() override {
    if (player) {
      MovieReleaseSoundBuffer(*player);
      MovieShutdownSound(*player);
    }
    player.reset();
    MovieFixture::TearDown();
  }
  // PCM stereo chunks whose samples count up (left) and down (right) across the whole movie.
  static std::vector<uint8_t> RampMovie(int chunks, int framesPerChunk) {
    MovieFileBuilder b;
    MovieSoundFormat f;
    f.channels = 2;
    f.compression = kMoviePcm;
    b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
    int v = 1;
    for (int c = 0; c < chunks; ++c) {
      std::vector<int16_t> s;
      for (int i = 0; i < framesPerChunk; ++i, ++v) {
        s.push_back(static_cast<int16_t>(v));
        s.push_back(static_cast<int16_t>(-v));
      }
      b.Add(MovieChunkKind::SoundData, EncodeMoviePcm(s, 2));
    }
    return b.Bytes();
  }
  std::unique_ptr<MoviePlayer> player;
};

TEST_F(MovieSoundFeedTest, TheManualOutputHearsTheQueuedSoundWithoutGapOrRepeat) {
  platform::headless::SetManualAudioUnavailable(false);
  platform::headless::SetManualAudioRate(22050);  // one output frame a sample
  Open(RampMovie(21, 700));
  ASSERT_FALSE(player->simulated);
  std::vector<int16_t> heard;
  for (int step = 0; step < 400 && player->soundsQueued.load() > 0; ++step) {
    MovieSoundPass(*player);
    std::vector<int16_t> out = platform::headless::AdvanceAudio(331);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  for (int i = 0; i < 40; ++i) {
    MovieSoundPass(*player);
    std::vector<int16_t> out = platform::headless::AdvanceAudio(331);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  EXPECT_EQ(player->soundsQueued.load(), 0);
  // Silence, then 1, 2, 3 ... 14700 on the left (and its negative on the right), then silence.
  size_t i = 0;
  while (i < heard.size() && heard[i] == 0) i += 2;
  int want = 1;
  for (; i + 1 < heard.size() && heard[i] != 0; i += 2, ++want) {
    ASSERT_EQ(heard[i], want) << "at output frame " << i / 2;
    ASSERT_EQ(heard[i + 1], -want);
  }
  EXPECT_EQ(want - 1, 21 * 700);
  for (; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "silence after the sound";
}

TEST_F(MovieSoundFeedTest, TheSimulatedClockTakesASlotOnceTheFreeSpaceReachesItsLength) {
  Open(RampMovie(3, 500));  // 2000-byte slots
  ASSERT_TRUE(player->simulated);
  ASSERT_EQ(player->soundsQueued.load(), 3);
  player->soundClock = 0;
  // 882 bytes of room a pass: the first slot goes out on the third pass, with its frame stamp.
  MovieSoundPass(*player);
  MovieSoundPass(*player);
  EXPECT_EQ(player->soundsQueued.load(), 3);
  MovieSoundPass(*player);
  EXPECT_EQ(player->soundsQueued.load(), 2);
  EXPECT_EQ(player->soundClock.load(), player->soundSlots[0].stamp);
  for (int i = 0; i < 10; ++i) MovieSoundPass(*player);
  EXPECT_EQ(player->soundsQueued.load(), 0);
  // A pass with nothing queued adds one to the clock.
  int before = player->soundClock.load();
  MovieSoundPass(*player);
  EXPECT_EQ(player->soundClock.load(), before + 1);
}

TEST_F(MovieSoundFeedTest, ASlotAsLongAsTheWholeBufferGoesOutOverSeveralPasses) {
  for (bool simulated : {true, false}) {
    platform::headless::SetManualAudioUnavailable(simulated);
    // Mono PCM of 8192 frames: 32,768 bytes of stereo output, the whole movie buffer.
    MovieFileBuilder b;
    MovieSoundFormat f;
    b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
    b.Add(MovieChunkKind::SoundData, EncodeMoviePcm(std::vector<int16_t>(8192, 5), 1));
    Open(b.Bytes());
    ASSERT_EQ(player->soundSlots[0].length, kMovieSoundBufferBytes);
    int passes = 0;
    while (player->soundsQueued.load() > 0 && passes < 200) {
      MovieSoundPass(*player);
      if (!simulated) platform::headless::AdvanceAudio(512);
      ++passes;
    }
    EXPECT_EQ(player->soundsQueued.load(), 0) << (simulated ? "simulated" : "manual output");
    EXPECT_GT(passes, 2);
    MovieReleaseSoundBuffer(*player);
    MovieShutdownSound(*player);
  }
}

TEST_F(MovieSoundFeedTest, AnOutputThatStopsPlayingGivesWayToTheSimulatedClock) {
  platform::headless::SetManualAudioUnavailable(false);
  Open(RampMovie(3, 500));
  ASSERT_FALSE(player->simulated);
  platform::headless::AdvanceAudio(2000);
  for (int i = 0; i < kMovieStillPassesBeforeSimulating + 1; ++i) MovieSoundPass(*player);
  EXPECT_TRUE(player->simulated);
  for (int i = 0; i < 20; ++i) MovieSoundPass(*player);
  EXPECT_EQ(player->soundsQueued.load(), 0) << "the queued sound went out by the simulated clock";
}

TEST_F(MovieSoundFeedTest, StoppingTheThreadWaitsForItsAnswerAndJoins) {
  Open(RampMovie(2, 100));
  params.soundThread = true;
  ASSERT_EQ(MovieStartSoundThread(*player), 0);
  EXPECT_TRUE(player->thread.joinable());
  platform::SleepMs(40);
  EXPECT_EQ(MovieStopSoundThread(*player), 0);
  EXPECT_FALSE(player->thread.joinable());
  EXPECT_EQ(player->runFlag.load(), 0);
  EXPECT_EQ(MovieStopSoundThread(*player), 1) << "no thread left to stop";
}

}  // namespace
