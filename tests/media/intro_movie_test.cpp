// The intro on the headless platform: which movies play for which files, where they are placed,
// what ends them, and what the intro leaves behind (music, the window, the messages it took).
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "media/intro_movie.h"
#include "media/movie_sound_feed.h"
#include "media/music_manager.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/manual_audio.h"
#include "platform/messages.h"
#include "platform/mpeg_stream.h"
#include "platform/present.h"
#include "platform/window.h"
#include "render/back_buffer.h"
#include "tests/media/movie_fixture.h"
#include "tools/sampledata/lib/installation.h"

namespace {

// Runs the intro on scratch movie files in a headless window with fake clocks and no audio device.
// A test writes the files it wants, sets the window and queues its messages first, because
// PlayIntroMovie returns only when the movies are over. The outcome is then read from the
// parameters the chunked player leaves behind, from the log text of the MPEG movie and from the
// last presented frame. The chunked movie runs before the MPEG one, so a queued message meets the
// chunked movie first when both files exist.
class IntroMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::headless::manual_audio::ResetForTests();
    platform::headless::SetManualAudioUnavailable(true);
    platform::headless::presentation::ResetForTests();
    platform::headless::window::ResetForTests();
    platform::UseFakeClocks(true);
    intro_movie::ResetForTests();
    CApp::ResetForTests();
    MusicManager::ResetForTests();
    folder = testenv::MakeScratchFolder("intro");
    // Set after CApp has been reset, so that the reset cannot undo it. The movies are looked for
    // in the music folder below it.
    CApp::Instance().programFolder = folder + "/";
    // Reports of every level are kept, because the number of MPEG frames shown is read back from
    // this text.
    KSReport::SetSinkForTests([this](ReportLevel, const std::string& text) { log += text; });
    Window(640, 480, false);
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must go before the fixture does.
    KSReport::SetSinkForTests(nullptr);
    // A test's window procedure may refer to locals of that test, which are gone by now, so it is
    // taken off before the window is destroyed.
    platform::SetWindowProc(nullptr);
    platform::DestroyWindow();
    DeleteBackBuffer();
    ViewState::ResetForTests();
    platform::UseFakeClocks(false);
    platform::headless::manual_audio::ResetForTests();
    intro_movie::ResetForTests();
  }
  // Replaces the window, the recorded client size and the back buffer together, so that the three
  // agree. Tests call it again to change size, which is why the old back buffer is deleted first.
  void Window(int w, int h, bool fullScreen) {
    platform::CreateWindow("Kestra Online", w, h);
    ViewState::Instance().client = {w, h};
    ViewState::Instance().fullScreen = fullScreen;
    DeleteBackBuffer();
    CreateBackBuffer(w, h);
  }
  // A chunked movie of `frames` 64 x 48 frames, without sound unless asked.
  void WriteChunked(int frames, bool sound = false) {
    ASSERT_TRUE(sampledata::WriteFile(folder, "music/intro.wve", MovieFixture::SmallMovie(frames, 3, sound)));
  }
  // Gives false when the build has no MPEG support, and then writes nothing; callers skip or leave
  // out their MPEG checks.
  bool WriteMpeg(int width, int height, int frames) {
    if (!platform::MpegAvailable()) return false;
    platform::MpegWriteSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frames = frames;
    // One light colour everywhere, so a pixel the movie covers reads as non-zero and one it leaves
    // alone as 0.
    spec.picture = [width, height](int, uint8_t* rgb) {
      for (int i = 0; i < width * height; ++i) rgb[3 * i] = 200, rgb[3 * i + 1] = 200, rgb[3 * i + 2] = 60;
    };
    std::string error;
    // An empty file put in first, so that the music folder exists when the MPEG writer opens its
    // plain path.
    sampledata::WriteFile(folder, "music/keep", {});
    EXPECT_TRUE(platform::WriteMpegFile(folder + "/music/intro.mpg", spec, &error)) << error;
    return true;
  }
  // Reads the number that follows the phrase, which is 22 characters long; -1 means that no MPEG
  // movie reported. The first match counts, so the log must be cleared between two plays.
  int MpegFramesShown() const {
    size_t at = log.find("the MPEG movie showed ");
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + 22);
  }
  // Gives 0 both for a black pixel and when nothing was presented, so a check for 0 alone does not
  // prove that a frame was shown. The coordinates must lie inside the frame.
  uint16_t ShownPixel(int x, int y) const {
    const auto& f = platform::headless::LastPresentedFrame();
    return f.pixels.empty() ? 0 : f.pixels[static_cast<size_t>(y) * f.width + x];
  }
  void Inject(unsigned message, uint64_t wParam = 0) { platform::headless::InjectMessage(message, wParam, 0); }

  std::string folder;
  std::string log;
};

TEST_F(IntroMovieTest, WhichMoviesPlayFollowsWhichFilesExist) {
  EXPECT_FALSE(PlayIntroMovie()) << "no file: nothing plays";
  WriteChunked(4);
  EXPECT_TRUE(PlayIntroMovie());
  EXPECT_EQ(IntroMovieParams().framesDecoded, 4);
  EXPECT_EQ(MpegFramesShown(), -1);
  if (!WriteMpeg(160, 120, 6)) GTEST_SKIP() << "built without MPEG support";
  log.clear();
  EXPECT_TRUE(PlayIntroMovie());
  EXPECT_EQ(IntroMovieParams().framesDecoded, 4) << "both: the chunked movie first";
  EXPECT_EQ(MpegFramesShown(), 6) << "then the MPEG movie";
  // A key ends the first movie; the second still plays.
  log.clear();
  // The key is already waiting when the first movie starts and is noticed after one frame. That
  // movie takes it from the queue, so the second one does not see it and shows all 6 frames.
  Inject(platform::WM_KEYDOWN, 'A');
  EXPECT_TRUE(PlayIntroMovie());
  EXPECT_EQ(IntroMovieParams().framesDecoded, 1);
  EXPECT_EQ(MpegFramesShown(), 6);
  std::remove((folder + "/music/intro.wve").c_str());
  log.clear();
  EXPECT_TRUE(PlayIntroMovie());
  EXPECT_EQ(MpegFramesShown(), 6) << "only the MPEG movie";
}

TEST_F(IntroMovieTest, NothingPlaysWhileTheWindowIsMinimised) {
  WriteChunked(3);
  platform::MinimiseWindow();
  EXPECT_FALSE(PlayIntroMovie());
  EXPECT_EQ(IntroMovieParams().framesDecoded, 0);
}

TEST_F(IntroMovieTest, TheChunkedMovieIsPlacedForTheWindowOrTheFullScreen) {
  struct Case {
    const char* name;
    int w, h;
    bool fullScreen;
    uint32_t placeFlags;
    int screenX, screenY;
    int probeX, probeY;  // covered by the doubled 128 x 96 picture (-1: it lies wholly off the client)
  };
  // In a window the position is that of a 640 x 480 area centred in the client: (800 - 640) / 2 =
  // 80, and (320 - 640) / 2 = -160 for the small one. There the 128 pixels of picture end at -32,
  // left of the client. On the full screen the picture itself is centred: (1024 - 128) / 2 = 448
  // and (768 - 96) / 2 = 336.
  const std::vector<Case> cases = {
      {"windowed 640 x 480", 640, 480, false, 0x3, 0, 0, 0, 0},
      {"windowed 800 x 600", 800, 600, false, 0x3, 80, 60, 80, 60},
      {"full screen 1024 x 768", 1024, 768, true, 0xC, 0, 0, 448, 336},
      {"a small client: the picture's centre, here none of it", 320, 240, false, 0x3, -160, -120, -1, -1},
  };
  WriteChunked(4);
  for (const Case& c : cases) {
    Window(c.w, c.h, c.fullScreen);
    ASSERT_TRUE(PlayIntroMovie()) << c.name;
    const MovieParams& m = IntroMovieParams();
    EXPECT_EQ(m.flags & 0xF, c.placeFlags) << c.name;
    // Compared with the mask itself, so every one of these bits must be set, while other flags may
    // be there too.
    EXPECT_EQ(m.flags & 0x840060u, 0x840060u) << c.name << ": sound, abort check, doubled, every other line";
    EXPECT_EQ(m.screenX, c.screenX) << c.name;
    EXPECT_EQ(m.screenY, c.screenY) << c.name;
    if (c.probeX < 0) {
      EXPECT_EQ(ShownPixel(0, 0), 0) << c.name;
      continue;
    }
    EXPECT_NE(ShownPixel(c.probeX, c.probeY), 0) << c.name;
    // The pixel just left of the picture must be empty, which pins its left edge; at column 0
    // there is no such pixel.
    if (c.probeX > 0) {
      EXPECT_EQ(ShownPixel(c.probeX - 1, c.probeY), 0) << c.name;
    }
  }
}

TEST_F(IntroMovieTest, MpegPicturesShowTheirCentreOnEachAxisThatIsTooLarge) {
  struct Case {
    int w, h;
    IntroMpegPlacement want;
  };
  // Each axis is cut to 640 or 480 on its own. For 352 x 576 the width fits, so only the height is
  // cut, starting at row (576 - 480) / 2 = 48.
  const std::vector<Case> cases = {
      {800, 600, {80, 60, 640, 480, 0, 0}},
      {352, 576, {0, 48, 352, 480, 0, 0}},
      {320, 240, {0, 0, 320, 240, 0, 0}},
  };
  for (const Case& c : cases) {
    IntroMpegPlacement p = IntroMpegPlacementFor(c.w, c.h);
    EXPECT_EQ(std::tie(p.sourceX, p.sourceY, p.width, p.height, p.destX, p.destY),
              std::tie(c.want.sourceX, c.want.sourceY, c.want.width, c.want.height, c.want.destX, c.want.destY))
        << c.w << " x " << c.h;
  }
  if (!WriteMpeg(800, 600, 3)) GTEST_SKIP() << "built without MPEG support";
  for (auto [w, h] : std::vector<std::pair<int, int>>{{800, 600}, {320, 240}}) {
    Window(w, h, false);
    // Forgets the frames of the size before, so that the pixels read below belong to this play.
    platform::headless::presentation::ResetForTests();
    ASSERT_TRUE(PlayIntroMovie());
    EXPECT_NE(ShownPixel(0, 0), 0) << w << ": the top left of the client area";
    // Says that the last pixel is covered exactly when the width is at most 640: the picture fills
    // the 320 x 240 client, but stops short of the corner of the 800 x 600 one.
    EXPECT_NE(ShownPixel(w - 1, h - 1) == 0, w <= 640) << w;
    if (w == 800) {
      EXPECT_EQ(ShownPixel(700, 500), 0) << "nothing beyond 640 x 480";
    }
  }
}

TEST_F(IntroMovieTest, KeysClicksAndTheRestoreCommandEndAMovie) {
  struct Case {
    const char* name;
    unsigned message;
    uint64_t wParam;
    bool endsChunked;
    bool endsMpeg;
  };
  // The two movies differ in one row: a middle click ends the MPEG movie but not the chunked one.
  const std::vector<Case> cases = {
      {"a key", platform::WM_KEYDOWN, 'X', true, true},
      {"a left click", platform::WM_LBUTTONDOWN, 0, true, true},
      {"a right click", platform::WM_RBUTTONDOWN, 0, true, true},
      {"a middle click", platform::WM_MBUTTONDOWN, 0, false, true},
      {"the restore command", platform::WM_SYSCOMMAND, platform::SC_RESTORE, true, true},
      {"a paint", platform::WM_PAINT, 0, false, false},
      {"a mouse move", platform::WM_MOUSEMOVE, 0, false, false},
  };
  WriteChunked(5);
  for (const Case& c : cases) {
    // Queued before the movie starts, so a message that ends it does so after a single frame, and
    // any other lets all 5 frames play.
    Inject(c.message, c.wParam);
    ASSERT_TRUE(PlayIntroMovie());
    EXPECT_EQ(IntroMovieParams().framesDecoded, c.endsChunked ? 1 : 5) << c.name;
  }
  // With the chunked movie gone, the queued message reaches the MPEG movie instead of being taken
  // by the one before it.
  std::remove((folder + "/music/intro.wve").c_str());
  if (!WriteMpeg(160, 120, 8)) GTEST_SKIP() << "built without MPEG support";
  for (const Case& c : cases) {
    log.clear();
    Inject(c.message, c.wParam);
    ASSERT_TRUE(PlayIntroMovie());
    EXPECT_EQ(MpegFramesShown(), c.endsMpeg ? 1 : 8) << c.name;
  }
}

TEST_F(IntroMovieTest, CloseAndQuitEndTheIntroAndArePostedAgain) {
  WriteChunked(5);
  bool haveMpeg = WriteMpeg(160, 120, 4);
  for (unsigned message : {unsigned(platform::WM_CLOSE), unsigned(platform::WM_QUIT)}) {
    log.clear();
    // Starts each round with an empty queue, so that the message found afterwards is the one the
    // intro posted again.
    platform::ClearMessageQueueForTests();
    // The 7 is an arbitrary value that must survive being taken and posted again; it is checked
    // for the quit message.
    Inject(message, 7);
    ASSERT_TRUE(PlayIntroMovie());
    EXPECT_EQ(IntroMovieParams().framesDecoded, 1);
    if (haveMpeg) {
      EXPECT_EQ(MpegFramesShown(), -1) << "the MPEG movie does not start";
    }
    platform::Message m;
    // The intro took the message to end itself, so without a second posting the program's own loop
    // would never learn that it should close.
    ASSERT_TRUE(platform::PeekMessage(m));
    EXPECT_EQ(m.message, message);
    if (message == platform::WM_QUIT) {
      EXPECT_EQ(m.wParam, 7u);
    }
  }
}

TEST_F(IntroMovieTest, MusicIsOffWhileItPlaysThenAsBefore) {
  WriteChunked(3);
  std::vector<std::pair<bool, bool>> during;  // music on, intro playing
  // The intro handles messages while it plays, so this procedure runs in the middle of the movie
  // and can record the state that is gone again when the call returns.
  platform::SetWindowProc([&](const platform::Message& m) -> int64_t {
    if (m.message == platform::WM_USER) during.emplace_back(MusicManager::IsEnabled(), IntroMoviePlaying());
    return 0;
  });
  // Both settings are tried, because an intro that simply turned music on at its end would pass
  // with the first alone.
  for (bool on : {true, false}) {
    MusicManager::EnableMusic(on);
    Inject(platform::WM_USER);
    ASSERT_TRUE(PlayIntroMovie());
    EXPECT_EQ(MusicManager::IsEnabled(), on);
    EXPECT_FALSE(IntroMoviePlaying());
  }
  // One entry for each round: music was off during the movie in both, even where it had been on
  // before.
  EXPECT_EQ(during, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}}));
}

TEST_F(IntroMovieTest, AChunkedMovieWithSoundPlaysOnTheSimulatedClock) {
  WriteChunked(6, true);
  // The simulated clock steps when the player waits for it, not on a thread's timer: a busy
  // machine that holds the pictures back would otherwise leave them behind the sound, and frames
  // behind it are rightly skipped.
  int waits = 0;
  intro_movie::AdjustChunkedParamsForTests([&waits](MovieParams& m) {
    m.soundThread = false;
    // The player pointer is looked up at each wait, not when the hook is installed, so it is the
    // one of the movie now playing. The reference to the parameters must stay valid until the
    // movie ends.
    m.paceWait = [&waits, &m] {
      ++waits;
      MovieSoundPass(*m.player);
    };
  });
  ASSERT_TRUE(PlayIntroMovie());
  EXPECT_EQ(IntroMovieParams().framesDecoded, 6) << "no frame fell behind the sound";
  EXPECT_TRUE(IntroMovieParams().hasSound);
  EXPECT_GT(waits, 0) << "the pictures waited for the sound clock";
}

}  // namespace
