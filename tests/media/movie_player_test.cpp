// The chunked movie player on a simulated sound clock: the sample intro plays through, pacing,
// dropping when behind, streams without sound, the read-ahead's rules, the abort callback,
// subtitles by frame, and chunks that break the format.
#include <map>

#include "core/language_section.h"
#include "core/le_bytes.h"
#include "media/movie_output.h"
#include "tests/media/movie_fixture.h"
#include "tools/sampledata/lib/language_writers.h"

namespace {

using MoviePlayerTest = MovieFixture;

// Plays whole movies from memory and checks the player's counts, pictures and error reports. The
// reader runs ahead through the chunks and queues frames, which are then decoded and presented,
// each waiting for the sound clock where the stream has sound. That clock is moved by passes run
// from the wait itself, so the counts do not depend on the speed of the machine. Tests reach into
// a running movie through the present hook, the abort hook and the subtitle callbacks, and Play
// returns when the movie is over.
TEST_F(MoviePlayerTest, TheSampleIntroPlaysEveryFrameOfAllFourKinds) {
  ASSERT_TRUE(Play(sampledata::BuildIntroMovie()));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(params.framesDecoded, sampledata::kIntroFrames);
  EXPECT_EQ(params.badFrames, 0);
  EXPECT_EQ(presents, sampledata::kIntroFrames);
  EXPECT_TRUE(params.hasSound);
  EXPECT_GT(waits, 0) << "the frames kept pace with the sound";
  // The last frame is on the screen: 320 x 240 doubled to 640 x 480, every other line.
  EXPECT_NE(screen[100 * 640 + 320], 0);
  EXPECT_EQ(screen[101 * 640 + 320], 0) << "odd lines are not drawn";
  EXPECT_EQ(params.frameWidth, 320);
}

TEST_F(MoviePlayerTest, PresentationFollowsTheFlagsAndIsClippedToTheScreen) {
  // One key frame without sound, so nothing is paced or dropped and only the placing matters.
  std::vector<uint8_t> movie = SmallMovie(1, 1, false);
  struct Case {
    const char* name;
    uint32_t flags;
    int screenX, screenY;
    int screenW, screenH;
    int probeX, probeY;  // a screen pixel the frame covers
    int emptyX, emptyY;  // one it does not
  };
  // The empty pixel lies just outside the picture. A plain 64 x 48 frame ends at (63, 47), so
  // column 64 is free; a doubled one placed at -100 ends before column -100 + 128 = 28. The
  // centred one starts at (1024 - 128) / 2 = 448, so 447 is free.
  const std::vector<Case> cases = {
      {"doubled, every other line, at the screen position", kMovieDoubleWidth | kMovieEveryOtherLine | 3, 100, 50, 640,
       480, 100, 50, 99, 50},
      {"centred on a 1024 x 768 screen", kMovieDoubleWidth | kMovieEveryOtherLine | 0xC, 0, 0, 1024, 768, 448, 336, 447,
       336},
      {"plain size at the corner", 0, 0, 0, 640, 480, 63, 47, 64, 0},
      {"partly off the screen", kMovieDoubleWidth | 3, -100, -20, 640, 480, 0, 0, 28, 28},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> big(static_cast<size_t>(c.screenW) * c.screenH, 0);
    params.screen = {big.data(), c.screenW, c.screenH, c.screenW};
    // Replaces the flags as a whole, which also takes away the fixture's sound flag.
    params.flags = c.flags;
    params.screenX = c.screenX;
    params.screenY = c.screenY;
    ASSERT_TRUE(Play(movie)) << c.name;
    EXPECT_NE(big[static_cast<size_t>(c.probeY) * c.screenW + c.probeX], 0) << c.name;
    EXPECT_EQ(big[static_cast<size_t>(c.emptyY) * c.screenW + c.emptyX], 0) << c.name;
  }
}

TEST_F(MoviePlayerTest, FramesFallingBehindTheSoundAreDroppedOrDecodedUnseen) {
  // Kind 3 makes transform frames and kind 1 vector key frames, which the player treats
  // differently when they are late.
  for (int kind : {3, 1}) {
    // The fixture's count runs on from one play to the next.
    presents = 0;
    // Once, the sound runs ten passes ahead of the pictures.
    bool jumped = false;
    // Runs inside the first present. The passes move the sound clock on while no picture is shown,
    // so the frames that follow are late. Without the guard every shown frame would push the clock
    // further ahead.
    onPresent = [&] {
      if (jumped) return;
      jumped = true;
      for (int i = 0; i < 10; ++i) MovieSoundPass(*params.player);
    };
    ASSERT_TRUE(Play(SmallMovie(16, kind)));
    EXPECT_LT(presents, 16) << "kind " << kind << ": some frames were not shown";
    if (kind == 3)
      EXPECT_LT(params.framesDecoded, 16) << "transform frames behind are dropped undecoded";
    else
      EXPECT_EQ(params.framesDecoded, 16) << "vector frames behind are still decoded";
    EXPECT_EQ(params.badFrames, 0);
  }
}

TEST_F(MoviePlayerTest, StreamsWithoutASoundHeaderPlayTheirPicturesAndRefuseSound) {
  MovieFileBuilder b;
  IndexedPicture prev;
  RgbPicture prevRgb;
  for (int n = 0; n < 4; ++n) {
    // Sound data with no header before it has no known format. It must be passed over without an
    // error and without holding up the pictures.
    b.Add(MovieChunkKind::SoundData, SoundBody(1, n));
    AddFrame(b, 2, n, prev, prevRgb);
  }
  ASSERT_TRUE(Play(b.Bytes()));
  EXPECT_FALSE(params.hasSound);
  EXPECT_EQ(params.framesDecoded, 4);
  EXPECT_EQ(waits, 0) << "no pacing without sound";
  EXPECT_TRUE(errors.empty());
}

TEST_F(MoviePlayerTest, TwoVideoChunksInOneReadAheadMeanTheStreamHasNoSound) {
  MovieFileBuilder b;
  MovieSoundFormat f;
  // The header promises sound, but no sound chunk follows. Only the two pictures met in a row tell
  // the player that there is nothing to keep pace with.
  b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
  IndexedPicture prev;
  RgbPicture prevRgb;
  for (int n = 0; n < 40; ++n) AddFrame(b, 2, n, prev, prevRgb);
  ASSERT_TRUE(Play(b.Bytes()));
  EXPECT_FALSE(params.hasSound);
  EXPECT_EQ(params.framesDecoded, 40);
}

// A stream with pictures is not taken for sound alone, however its chunks pair up in the
// read-ahead: with the sound before or after each frame, shifted by a skipped chunk, or after a
// wait for room in the chunk ring (large frames). Only sound chunks in a row, once the pictures
// have ended, count as frames.
TEST_F(MoviePlayerTest, OnlySoundAfterThePicturesEndIsTakenForSoundAlone) {
  // Makes a key frame of 320 x 240 = 76,800 noise pixels. Noise does not compress, so about nine
  // such frames fill the 700,000-byte ring and the reader has to wait for room.
  auto noiseKey = [](int n) {
    IndexedPicture p;
    p.width = 320;
    p.height = 240;
    p.palette.assign(768, static_cast<uint8_t>(n));
    uint32_t x = 777u + static_cast<uint32_t>(n);
    for (int i = 0; i < 320 * 240; ++i) {
      // A fixed generator, so every run sees the same bytes. The top byte is used because the low
      // bits of such a generator repeat after a short period.
      x = x * 1103515245u + 12345u;
      p.pixels.push_back(static_cast<uint8_t>(x >> 24));
    }
    return EncodeMovieKeyFrame(p);
  };
  struct Case {
    const char* name;
    bool soundFirst, skipFirst, bigFrames;
    int trailingSounds;
    bool soundOnly;
  };
  // The columns are: sound before its frame, a skipped chunk first, large frames, the number of
  // sound chunks after the last frame, and whether the stream ends up as sound alone.
  const Case cases[] = {
      {"sound, then its frame", true, false, false, 0, false},
      {"each frame, then its sound", false, false, false, 0, false},
      {"a skipped chunk first", true, true, false, 0, false},
      {"frames that fill the chunk ring", false, true, true, 0, false},
      {"sound going on after the last frame", true, false, false, 12, true},
  };
  for (const Case& c : cases) {
    MovieFileBuilder b;
    MovieSoundFormat f;
    f.channels = 2;
    f.compression = kMovieBlockAdpcm;
    b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
    if (c.skipFirst) b.Add(MovieChunkKind::Skipped, std::vector<uint8_t>(4, 0));
    IndexedPicture prev;
    RgbPicture prevRgb;
    const int frames = 40;
    for (int n = 0; n < frames; ++n) {
      if (c.soundFirst) b.Add(MovieChunkKind::SoundData, SoundBody(1, n));
      if (c.bigFrames)
        b.Add(MovieChunkKind::KeyFrame, noiseKey(n));
      else
        AddFrame(b, 1, n, prev, prevRgb);
      if (!c.soundFirst) b.Add(MovieChunkKind::SoundData, SoundBody(1, n));
    }
    // These go on with the numbering of the frames, so the sound continues where it stopped.
    for (int n = 0; n < c.trailingSounds; ++n) b.Add(MovieChunkKind::SoundData, SoundBody(1, frames + n));
    params.flags = kMoviePlaySound;
    ASSERT_TRUE(Play(b.Bytes())) << c.name;
    // The trailing sound chunks move the frame clock but are not decoded as pictures, so this
    // stays at 40.
    EXPECT_EQ(params.framesDecoded, frames) << c.name;
    EXPECT_TRUE(params.hasSound) << c.name;
    EXPECT_EQ(params.soundOnly, c.soundOnly) << c.name;
  }
}

TEST_F(MoviePlayerTest, AnEmptyFileEndsAtOnce) {
  ASSERT_TRUE(Play({}));
  EXPECT_EQ(params.framesDecoded, 0);
  // This follows the frame clock and not the pictures, so it can be 1 with nothing decoded.
  EXPECT_EQ(params.framesShown, 1);
  // No picture was met before the end, which is all it takes to be regarded as sound alone.
  EXPECT_TRUE(params.soundOnly);
}

TEST_F(MoviePlayerTest, AnAbortAfterTheFirstFrameLeavesAtOnce) {
  int asked = 0;
  // Answers yes the first time it is asked. A count of 1 afterwards shows that the player asked
  // after decoding a frame and did not ask again once told to stop.
  abort = [&] { return ++asked >= 1 ? 1 : 0; };
  ASSERT_TRUE(Play(SmallMovie(10, 3)));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(params.framesDecoded, 1);
}

TEST_F(MoviePlayerTest, TheSubtitleOfFrameNIsDrawnWhileTheFrameClockIsN) {
  sampledata::SectionContent content;
  content.name = "intro";
  content.strings = {u"first", u"second"};
  // Both ends of a range belong to it: the first text covers frames 2, 3 and 4, the second frame 7
  // alone.
  content.frames = {{2, 4}, {7, 7}};
  std::vector<uint8_t> file = sampledata::BuildLanguageSection(content);
  LanguageSection section;
  ASSERT_TRUE(section.loadFromBytes(file.data(), file.size(), "intro.enu"));
  // The player is given a pointer, so the section must live until the movie has ended.
  MovieSetSubtitleSection(&section);
  // A fixed width makes the position predictable: centred on 640, a text of 100 starts at (640 -
  // 100) / 2 = 270.
  MovieSetTextExtentCallback([](const char16_t*) { return 100; });
  std::map<int, std::u16string> drawn;
  std::vector<int> xs;
  MovieSetTextDrawCallback([&](uint16_t* pixels, int pitch, const char16_t* text, int x, int y, uint16_t colour,
                               const ScreenRect& clip) {
    // Kept by frame number, so the comparison below also shows the frames on which nothing was
    // drawn.
    drawn[params.framesShown] = text;
    xs.push_back(x);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(colour, 0x001F);
    EXPECT_EQ(clip, (ScreenRect{0, 0, 128, 48})) << "the fixed clip, cut to the 128 x 48 frame surface";
    EXPECT_EQ(pitch, 128);
    pixels[0] = 0x7FFF;
  });
  ASSERT_TRUE(Play(SmallMovie(10, 3, false)));
  EXPECT_EQ(drawn, (std::map<int, std::u16string>{{2, u"first"}, {3, u"first"}, {4, u"first"}, {7, u"second"}}));
  EXPECT_EQ(xs.front(), 270);
}

// Broken chunks: reading stops with one error line, and what was queued before still plays.
TEST_F(MoviePlayerTest, BrokenChunksStopTheReadingAndQueuedFramesStillPlay) {
  // The size is written as given and need not match the body, so a chunk can lie about its length.
  // A truthful size is the body plus 8.
  auto chunk = [](uint32_t tag, uint32_t size, std::vector<uint8_t> body) {
    std::vector<uint8_t> c;
    PutLE32(c, tag);
    PutLE32(c, size);
    c.insert(c.end(), body.begin(), body.end());
    return c;
  };
  const uint32_t sound = MovieTagOf(MovieChunkKind::SoundData), video = MovieTagOf(MovieChunkKind::KeyFrame);
  std::vector<uint8_t> pcmPast;
  // A count of 1000 stands for 4000 bytes of PCM, while only 36 bytes follow it in the 40-byte
  // body.
  PutLE32(pcmPast, 1000);
  pcmPast.resize(40, 0);
  struct Case {
    const char* name;
    std::vector<uint8_t> bad;
    int soundCompression;  // of the stream's sound header
  };
  // The limits are met closely: 32,769 is one byte over 32 KB, 11 is one byte under the 12 a
  // block-ADPCM body needs, and a video body of exactly 700,000 bytes is already refused.
  const std::vector<Case> cases = {
      {"a chunk size below 8", chunk(video, 7, {}), kMovieBlockAdpcm},
      {"a chunk size past the file", chunk(video, 5000, std::vector<uint8_t>(100, 0)), kMovieBlockAdpcm},
      {"a sound body over 32 KB", chunk(sound, 8 + 32769, std::vector<uint8_t>(32769, 0)), kMovieImaAdpcm},
      {"a video body over the 700,000-byte ring", chunk(video, 8 + 700000, std::vector<uint8_t>(700000, 0)),
       kMovieBlockAdpcm},
      {"a PCM count past its body", chunk(sound, 8 + 40, pcmPast), kMoviePcm},
      {"a block-ADPCM body under 12 bytes", chunk(sound, 8 + 11, std::vector<uint8_t>(11, 0)), kMovieBlockAdpcm},
      {"a header cut short", {'V', 'Q'}, kMovieBlockAdpcm},
  };
  for (const Case& c : cases) {
    errors.clear();
    MovieFileBuilder b;
    MovieSoundFormat f;
    f.channels = 2;
    f.compression = c.soundCompression;
    b.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(f));
    IndexedPicture prev;
    RgbPicture prevRgb;
    for (int n = 0; n < 3; ++n) {
      // SoundBody writes block ADPCM, so streams that declare another compression get no good
      // sound chunks before the bad one.
      if (c.soundCompression == kMovieBlockAdpcm) b.Add(MovieChunkKind::SoundData, SoundBody(1, n));
      AddFrame(b, 2, n, prev, prevRgb);
    }
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.insert(bytes.end(), c.bad.begin(), c.bad.end());
    // Frames after the bad chunk are never reached.
    MovieFileBuilder after;
    AddFrame(after, 1, 5, prev, prevRgb);
    // Bytes put after the chunk that claims 5000 would count towards its size and could make it
    // complete, so in that case it stays last.
    if (std::string(c.name) != "a chunk size past the file") bytes.insert(bytes.end(), after.Bytes().begin(), after.Bytes().end());
    ASSERT_TRUE(Play(bytes)) << c.name;
    EXPECT_EQ(params.framesDecoded, 3) << c.name;
    // Reading ends at the first broken chunk, so there is one line and not one for each chunk
    // after it.
    EXPECT_EQ(ErrorsContaining("MovieReadChunk"), 1) << c.name;
  }
}

TEST_F(MoviePlayerTest, UnknownTagsAndSkippedChunksArePassedOverByTheirSize) {
  MovieFileBuilder b;
  IndexedPicture prev;
  RgbPicture prevRgb;
  AddFrame(b, 1, 0, prev, prevRgb);
  // A body that looks like chunk headers must not be read as them.
  MovieFileBuilder inner;
  // A complete chunk with its own header. If the reader stepped into the body instead of over it,
  // this frame would be decoded and raise the count.
  AddFrame(inner, 1, 1, prev, prevRgb);
  b.AddRaw(MovieTagValue("ZZZZ"), inner.Bytes());
  b.Add(MovieChunkKind::Skipped, inner.Bytes());
  AddFrame(b, 2, 1, prev, prevRgb);
  b.Add(MovieChunkKind::EndOfStream, {});
  AddFrame(b, 2, 2, prev, prevRgb);  // after the end: never read
  ASSERT_TRUE(Play(b.Bytes()));
  // The first key frame and the delta after the skipped chunks; the frame behind the end marker is
  // not counted.
  EXPECT_EQ(params.framesDecoded, 2);
  EXPECT_EQ(params.badFrames, 0);
}

TEST_F(MoviePlayerTest, TheReaderWaitsForRoomInsteadOfOverwritingQueuedFrames) {
  // Key frames of noise do not compress: 20 of them are far more than the 700,000-byte ring.
  MovieFileBuilder b;
  // A short fingerprint of each frame as written, made from two of its pixels.
  std::vector<uint32_t> sums;
  // Twenty frames of 76,800 pixels come to about 1.5 million bytes, more than twice the ring.
  for (int n = 0; n < 20; ++n) {
    IndexedPicture p;
    p.width = 320;
    p.height = 240;
    p.palette.resize(768);
    for (int i = 0; i < 768; ++i) p.palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + n);
    uint32_t x = 12345u + static_cast<uint32_t>(n) * 777u;
    for (int i = 0; i < 320 * 240; ++i) {
      x = x * 1103515245u + 12345u;
      p.pixels.push_back(static_cast<uint8_t>(x >> 24));
    }
    b.Add(MovieChunkKind::KeyFrame, EncodeMovieKeyFrame(p));
    sums.push_back(p.pixels[0] | (p.pixels[1000] << 8));
  }
  std::vector<uint32_t> seen;
  // Takes the same two pixels from the decoder's picture at each present. A frame overwritten in
  // the ring while it was queued would give other values.
  onPresent = [&] {
    const MovieVqState& v = params.player->vq;
    seen.push_back(v.current[0] | (v.current[1000] << 8));
  };
  // Without sound there is no clock to fall behind, so no frame may be dropped and every one
  // reaches the hook.
  params.flags = 0;
  ASSERT_TRUE(Play(b.Bytes()));
  // Equal lists mean that every frame came through intact, once and in order.
  EXPECT_EQ(seen, sums);
  EXPECT_EQ(params.badFrames, 0);
}

}  // namespace
