// The kestra program on the sample installation: it finds the installation, reads "ks.cfg" and
// "login.cfg", and ends cleanly when its window is closed; headless, and with the real SDL window
// when a display is there (Xvfb in CI).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "platform/mpeg_stream.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"
#include "tools/sampledata/lib/movie_video_encoders.h"
#include "tools/sampledata/lib/movie_writer.h"
#include "tools/sampledata/lib/register_all.h"

namespace {

std::string SampleFolder(const std::string& tag) {
  std::string folder = testenv::MakeScratchFolder(tag);
  sampledata::RegisterAllWriters();
  EXPECT_TRUE(sampledata::WriteInstallation(folder));
  return folder;
}

void ExpectReadTheConfiguration(const std::string& folder) {
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  EXPECT_NE(log.find("opened '" + folder + "/ks.cfg'"), std::string::npos) << log.substr(0, 2000);
  EXPECT_NE(log.find("opened '" + folder + "/login.cfg'"), std::string::npos);
  EXPECT_EQ(testenv::ReadTextFile(folder + "/kestra-settings.ini"), "ExePath=" + folder + "/kestra\n");
}

TEST(ProgramSampleTest, HeadlessRunOnTheSampleFolderReadsItsConfiguration) {
  std::string folder = SampleFolder("sample-headless");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_HEADLESS_RUN_MS=300 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  ExpectReadTheConfiguration(folder);
}

TEST(ProgramSampleTest, TheRealWindowOpensAndTheCloseButtonEndsTheProgram) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
  std::string folder = SampleFolder("sample-window");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && unset KESTRA_PLATFORM; SDL_AUDIODRIVER=dummy KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_CLOSE_AFTER_MS=800 timeout 60 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  ExpectReadTheConfiguration(folder);
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  EXPECT_NE(log.find("CreateMainWindow: begin."), std::string::npos);
  EXPECT_EQ(log.find("the window could not be created"), std::string::npos);
}

TEST(ProgramSampleTest, TheIntroPlaysBothMoviesInTheRealWindow) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
  std::string folder = SampleFolder("sample-intro");
  // The sample's movies, made short: ten frames of each.
  MovieFileBuilder movie;
  MovieSoundFormat sound;
  sound.channels = 2;
  sound.compression = kMovieBlockAdpcm;
  movie.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(sound));
  for (int n = 0; n < 10; ++n) {
    movie.Add(MovieChunkKind::SoundData, EncodeMovieBlockAdpcm(sampledata::IntroSound(n * 1484, 1484), 2, {}, {}, nullptr));
    RgbPicture picture = sampledata::IntroRgbFrame(40 + n);
    movie.Add(MovieChunkKind::IntraFrame, EncodeMovieIntraFrame(picture, 100));
  }
  ASSERT_TRUE(sampledata::WriteFile(folder, "music/intro.wve", movie.Bytes()));
  bool mpeg = platform::MpegAvailable();
  if (mpeg) {
    platform::MpegWriteSpec spec;
    spec.frames = 10;
    spec.picture = [](int n, uint8_t* rgb) { sampledata::IntroMpegPicture(n, 640, 480, rgb); };
    ASSERT_TRUE(platform::WriteMpegFile(folder + "/music/intro.mpg", spec, nullptr));
  }
  std::string config = testenv::ReadTextFile(folder + "/ks.cfg");
  size_t at = config.find("ShowIntroAnim=off");
  ASSERT_NE(at, std::string::npos);
  config.replace(at, 17, "ShowIntroAnim=on");
  ASSERT_TRUE(sampledata::WriteText(folder, "ks.cfg", config));
  std::string out;
  // The close button is pressed well after both movies: on a loaded machine the start-up alone can
  // take seconds, and a close during a movie ends it early.
  int code = testenv::RunCommand("cd " + folder + " && unset KESTRA_PLATFORM; SDL_AUDIODRIVER=dummy KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_CLOSE_AFTER_MS=" + std::to_string(15000 * testenv::kSlowBuildFactor) + " timeout 180 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  EXPECT_NE(log.find("intro.wve\": 10 frames decoded, 0 not decodable, with sound."), std::string::npos)
      << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  if (mpeg) {
    EXPECT_NE(log.find("PlayIntroMovie: the MPEG movie showed 10 frames."), std::string::npos);
  }
  EXPECT_NE(log.find("WinMain: just before main program loop."), std::string::npos) << "then the program goes on";
}

}  // namespace
