// MPEG movies through FFmpeg: files the platform layer's writer made play back with their frame
// count and colours, frames come when the tick count (fake clocks) says they are due, and broken
// files are refused or end early without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/manual_audio.h"
#include "platform/mpeg_stream.h"
#include "tests/support/test_env.h"

namespace {

class MpegStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here leaves the test body out, but TearDown still runs, so it must cope with a
    // setup that stopped at this line.
    if (!platform::MpegAvailable()) GTEST_SKIP() << "built without MPEG support";
    testenv::UseFreshHeadlessPlatform();
    platform::headless::manual_audio::ResetForTests();
    // Tests start without an audio device; the loudness test switches it back on.
    platform::headless::SetManualAudioUnavailable(true);
    folder = testenv::MakeScratchFolder("mpeg");
  }
  void TearDown() override {
    // Done here so that a test stopped by a failed assertion does not leave fake clocks to the
    // next one.
    platform::UseFakeClocks(false);
    platform::headless::manual_audio::ResetForTests();
  }
  // A movie of `frames` frames: the left half red, the right half a frame-numbered grey.
  std::string Write(const std::string& name, int frames, bool sound, int width = 160, int height = 120) {
    platform::MpegWriteSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frames = frames;
    // Width and height are captured by value, so the callback does not depend on this function's
    // parameters.
    spec.picture = [width, height](int n, uint8_t* rgb) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          uint8_t* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
          if (x < width / 2) {
            p[0] = 220, p[1] = 30, p[2] = 30;
          } else {
            // Frame 0 is 40 and frame 11 is 128; the value fits a byte up to frame 26 (248) and
            // would wrap at 27.
            p[0] = p[1] = p[2] = static_cast<uint8_t>(40 + 8 * n);
          }
        }
    };
    if (sound)
      spec.sound = [](int64_t first, int16_t* out, int count) {
        // count is per channel and the samples are interleaved, hence 2 * count. Starting from
        // first keeps the sawtooth continuous from one call to the next; it peaks at 199 * 50 =
        // 9950.
        for (int i = 0; i < 2 * count; ++i) out[i] = static_cast<int16_t>(((first * 2 + i) % 200) * 50);
      };
    std::string path = folder + "/" + name;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // yields a value.
    EXPECT_TRUE(platform::WriteMpegFile(path, spec, &error)) << error;
    return path;
  }
  static void Channels555(uint16_t p, int* r, int* g, int* b) {
    *r = ((p >> 10) & 31) << 3;
    *g = ((p >> 5) & 31) << 3;
    *b = (p & 31) << 3;
  }
  std::string folder;
};

TEST_F(MpegStreamTest, AWrittenMovieGivesBackEveryFrameInTheBackBufferLayout) {
  for (bool use565 : {false, true}) {
    std::string path = Write("movie.mpg", 12, true);
    std::string error;
    auto s = platform::MpegStream::Open(path, use565, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Width(), 160);
    EXPECT_EQ(s->Height(), 120);
    EXPECT_TRUE(s->HasSound());
    int frames = 0;
    const uint16_t* pixels = nullptr;
    int pitch = 0;
    while (s->NextFrameNow(&pixels, &pitch) == platform::MpegStream::Next::Frame) {
      // The pitch counts 16-bit pixels, not bytes, so it can index the pixel pointer directly.
      ASSERT_EQ(pitch, 160);
      // Column 20 of row 60 lies well inside the red half, which ends at column 80, away from the
      // edge where compression mixes the two colours.
      uint16_t p = pixels[60 * pitch + 20];
      int r, g, b;
      if (use565) {
        r = ((p >> 11) & 31) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      } else {
        Channels555(p, &r, &g, &b);
      }
      // Five bits alone turn 220 into 216; the rest of the margin is for lossy compression and
      // colour conversion.
      EXPECT_NEAR(r, 220, 24) << "frame " << frames;
      EXPECT_NEAR(g, 30, 24);
      EXPECT_NEAR(b, 30, 24);
      ++frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(platform::MpegDecodeOnly(path), 12);
  }
}

// The movie's sound reaches the mix at its own loudness: a tone written at a peak of 8000 is heard
// at about that peak, neither silent nor clipped.
TEST_F(MpegStreamTest, TheSoundIsMixedAtTheLoudnessItWasWritten) {
  // Undoes the fixture's setting before the stream is opened and started.
  platform::headless::SetManualAudioUnavailable(false);
  platform::MpegWriteSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.frames = 25;
  spec.picture = [](int, uint8_t* rgb) { std::fill(rgb, rgb + 64 * 48 * 3, uint8_t{90}); };
  const int rate = spec.sampleRate;
  spec.sound = [rate](int64_t first, int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
      // Time is counted from the start of the movie, not of the call, so the sine has no jump
      // between blocks that would add false peaks.
      const double t = static_cast<double>(first + i) / rate;
      const auto v = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
      out[2 * i] = out[2 * i + 1] = v;
    }
  };
  const std::string path = folder + "/tone.mpg";
  std::string error;
  ASSERT_TRUE(platform::WriteMpegFile(path, spec, &error)) << error;
  auto s = platform::MpegStream::Open(path, false, &error);
  ASSERT_TRUE(s) << error;
  ASSERT_TRUE(s->HasSound());
  s->Start();
  ASSERT_TRUE(platform::headless::ManualAudioOpen());
  int peak = 0;
  const uint16_t* pixels = nullptr;
  int pitch = 0;
  // The pictures run out after 25 passes, but the sound is advanced until pass 50 is done so that
  // what is still queued gets mixed. The limit of 400 ends the loop if End never comes.
  for (int pass = 0; pass < 400; ++pass) {
    if (s->NextFrameNow(&pixels, &pitch) == platform::MpegStream::Next::End && pass > 50) break;
    for (int16_t v : platform::headless::AdvanceAudio(480)) peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  // The bounds leave room around 8000 for the lossy sound coding, while silence (0) or a doubled
  // level (16000) falls outside them.
  EXPECT_GT(peak, 6000) << "the tone is heard";
  EXPECT_LT(peak, 10000) << "at its own loudness";
  s.reset();
}

TEST_F(MpegStreamTest, FramesComeWhenTheTickCountSaysTheyAreDue) {
  std::string path = Write("paced.mpg", 5, false);
  platform::UseFakeClocks(true);
  // The clocks are fixed before Start, so the movie's time begins at tick 1000 and moves only when
  // the test advances it.
  platform::SetFakeClocks(1000, 1000);
  auto s = platform::MpegStream::Open(path, false, nullptr);
  ASSERT_TRUE(s);
  s->Start();
  const uint16_t* pixels = nullptr;
  int pitch = 0;
  EXPECT_EQ(s->Poll(&pixels, &pitch), platform::MpegStream::Next::Frame) << "the first frame at once";
  EXPECT_EQ(s->Poll(&pixels, &pitch), platform::MpegStream::Next::NotDue);
  platform::AdvanceFakeClocks(39);
  EXPECT_EQ(s->Poll(&pixels, &pitch), platform::MpegStream::Next::NotDue);
  // At 25 frames a second a frame lasts 40 ms: 39 is one too few, and this last millisecond makes
  // the second frame due.
  platform::AdvanceFakeClocks(1);
  EXPECT_EQ(s->Poll(&pixels, &pitch), platform::MpegStream::Next::Frame) << "25 frames a second";
  platform::AdvanceFakeClocks(1000);
  int rest = 0;
  while (s->Poll(&pixels, &pitch) == platform::MpegStream::Next::Frame) ++rest;
  // Two of the five frames are already out. The other three are long overdue, yet each is handed
  // out by its own Poll and none is dropped to catch up.
  EXPECT_EQ(rest, 3);
  EXPECT_EQ(s->Poll(&pixels, &pitch), platform::MpegStream::Next::End);
}

TEST_F(MpegStreamTest, BrokenFilesAreRefusedOrEndEarly) {
  std::string good = Write("good.mpg", 10, true);
  std::ifstream in(good, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto save = [&](const std::string& name, std::vector<char> data) {
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    return path;
  };
  std::string error;
  EXPECT_FALSE(platform::MpegStream::Open(folder + "/missing.mpg", false, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::MpegStream::Open(save("noise.mpg", std::vector<char>(5000, '\x5A')), false, &error));
  EXPECT_FALSE(platform::MpegStream::Open(save("empty.mpg", {}), false, &error));
  // Cut in half, and with its middle overwritten: fewer frames, or damaged ones, but no harm.
  std::vector<char> half(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  std::vector<char> damaged = bytes;
  // Clears up to 2000 bytes from one third of the way in, leaving the start of the file intact;
  // the second bound stops at the end of a shorter file.
  for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 2000 && i < damaged.size(); ++i) damaged[i] = '\x00';
  for (const std::string& path : {save("half.mpg", half), save("damaged.mpg", damaged)}) {
    auto s = platform::MpegStream::Open(path, false, &error);
    // Refusing a damaged file is as acceptable as opening it, so only files that open are played.
    if (!s) continue;
    const uint16_t* pixels = nullptr;
    int pitch = 0;
    // The limit of 100 stops a stream that never ends, and such a count then fails the check
    // against the 10 frames written.
    int frames = 0;
    while (s->NextFrameNow(&pixels, &pitch) == platform::MpegStream::Next::Frame && frames < 100) ++frames;
    EXPECT_LE(frames, 10) << path;
  }
}

}  // namespace
