/*
 * Builds small chunked movies in memory, plays them within a single call and keeps what the player
 * did where a test can read it. A test gets its bytes from SmallMovie, or from MovieFileBuilder
 * together with AddFrame and SoundBody, adjusts params and the hooks, then calls Play. Presents
 * and waits run back through the fixture, which counts them. These counts and the flags are not
 * reset between plays, so a test that plays more than once resets what it compares.
 */
#pragma once
// Plays chunked movies from memory on the headless platform with a simulated sound clock: the
// player's pacing wait runs one pass of the sound feeder instead of sleeping, so every run is
// exact. Records what was presented, drawn as subtitles and reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ks_report.h"
#include "media/movie_player.h"
#include "media/movie_sound_feed.h"
#include "platform/headless/manual_audio.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"
#include "tools/sampledata/lib/movie_video_encoders.h"
#include "tools/sampledata/lib/movie_writer.h"

class MovieFixture : public ::testing::Test {
 public:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::headless::manual_audio::ResetForTests();
    platform::headless::SetManualAudioUnavailable(true);  // no device: the simulated clock
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      // Lower levels are dropped, so an empty list means that no error was reported, not that
      // nothing was.
      if (level == ReportLevel::Error) errors.push_back(text);
    });
    // The subtitle section is set for the whole process, so one left by another test would
    // otherwise be drawn here.
    MovieSetSubtitleSection(nullptr);
    screen.assign(640 * 480, 0);
    params.flags = kMoviePlaySound | kMovieDoubleWidth | kMovieEveryOtherLine;
    // The view points into the vector, so the vector must not be resized while params refers to
    // it.
    params.screen = {screen.data(), 640, 480, 640};
    params.showScreen = [this] {
      // Counted before the hook runs, so the hook sees a number that includes the present one.
      ++presents;
      if (onPresent) onPresent();
    };
    params.soundThread = false;
    params.paceWait = [this] {
      ++waits;
      MovieSoundPass(*params.player);
    };
  }
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    MovieSetSubtitleSection(nullptr);
    MovieSetTextDrawCallback(nullptr);
    MovieSetTextExtentCallback(nullptr);
    platform::headless::manual_audio::ResetForTests();
  }

  // Plays bytes; the player reports its counts in params.
  bool Play(const std::vector<uint8_t>& bytes) {
    // Handed over at each play, so a test may set it at any time before. The flag is only ever
    // added here; a test that clears its hook must clear the flag too.
    params.abortCallback = abort;
    if (abort) params.flags |= kMovieAbortCallback;
    return MoviePlayFrom(MovieMemorySource(bytes), params);
  }

  // Small movies: `frames` frames of a kind, each after one sound chunk of `blocks` ADPCM blocks.
  static std::vector<uint8_t> SmallMovie(int frames, int kind, bool sound = true, int blocks = 1) {
    MovieFileBuilder b;
    MovieSoundFormat f;
    f.channels = 2;
    f.compression = kMovieBlockAdpcm;
    if (sound) b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
    // These carry each picture over to the next AddFrame call, which needs it to write a frame as
    // a change from the one before.
    IndexedPicture prev;
    RgbPicture prevRgb;
    for (int n = 0; n < frames; ++n) {
      if (sound) b.Add(MovieChunkKind::SoundData, SoundBody(blocks, n));
      AddFrame(b, kind, n, prev, prevRgb);
    }
    return b.Bytes();
  }
  static std::vector<uint8_t> SoundBody(int blocks, int n) {
    // Each body goes on where the last one ended: with one block of 28 samples a channel, body 2
    // starts at sample 56.
    std::vector<int16_t> pcm = sampledata::IntroSound(static_cast<int64_t>(n) * 28 * blocks, 28 * blocks);
    return EncodeMovieBlockAdpcm(pcm, 2, {}, {}, nullptr);
  }
  // Kind 1 writes key frames throughout and kind 2 a key frame followed by deltas. Kind 3 writes
  // intra transform frames and a higher kind predicted ones. The picture is stored in prev or
  // prevRgb afterwards, so frames must be added in playing order.
  static void AddFrame(MovieFileBuilder& b, int kind, int n, IndexedPicture& prev, RgbPicture& prevRgb) {
    if (kind <= 2) {
      IndexedPicture pic = sampledata::IntroPaletteFrame(n, 64, 48);
      if (kind == 1 || n == 0)
        b.Add(MovieChunkKind::KeyFrame, EncodeMovieKeyFrame(pic));
      else
        b.Add(MovieChunkKind::DeltaFrame, EncodeMovieDeltaFrame(prev, pic, {{4, 0}}));
      prev = pic;
    } else {
      RgbPicture pic = sampledata::IntroRgbFrame(40 + n, 64, 48);
      if (kind == 3) {
        b.Add(MovieChunkKind::IntraFrame, EncodeMovieIntraFrame(pic, 100));
      } else {
        TransformEncodeOptions o;
        // The first frame has no picture before it, so it is coded on its own and gets no
        // reference.
        o.intra = n == 0;
        b.Add(MovieChunkKind::PredictedFrame, EncodeMoviePredictedFrame(pic, n ? &prevRgb : nullptr, o));
      }
      prevRgb = pic;
    }
  }
  // Counts messages that contain the text, each once however often it occurs in it.
  int ErrorsContaining(const std::string& part) const {
    int n = 0;
    for (const std::string& e : errors) n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<uint16_t> screen;
  MovieParams params;
  int presents = 0;
  int waits = 0;
  std::function<void()> onPresent;
  std::function<int()> abort;
  std::vector<std::string> errors;
};
