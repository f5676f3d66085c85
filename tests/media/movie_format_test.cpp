// The chunk tags, the chunk header and the sound header of the chunked movie format.
#include <gtest/gtest.h>

#include <vector>

#include "core/le_bytes.h"
#include "media/movie_format.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"

namespace {

// Checks the fixed parts of the movie format on bytes built by hand: the tags, the 8-byte chunk
// header, the records of the sound header and the size a sound body decodes to. Swap turns a value
// such as 0x11223344 into 0x44332211, so that each tag can be tried in both byte orders. The tests
// share no state, and some take their input from the sample writers to show that what those write
// reads back.
uint32_t Swap(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }

TEST(MovieFormatTest, EveryTagIsKnownInBothByteOrdersAndNamesItsKind) {
  for (const MovieChunkTag& t : MovieChunkTags()) {
    uint32_t v = MovieTagValue(t.tag);
    EXPECT_EQ(MovieChunkKindOf(v), t.kind) << t.tag;
    EXPECT_EQ(MovieChunkKindOf(Swap(v)), t.kind) << t.tag << " byte-swapped";
  }
  EXPECT_EQ(MovieChunkKindOf(MovieTagValue("ABCD")), MovieChunkKind::Unknown);
  // The writer's tag of each kind reads back as that kind.
  for (MovieChunkKind k : {MovieChunkKind::SoundHeader, MovieChunkKind::FixedSoundHeader, MovieChunkKind::SoundData,
                           MovieChunkKind::Skipped, MovieChunkKind::EndOfStream, MovieChunkKind::KeyFrame,
                           MovieChunkKind::DeltaFrame, MovieChunkKind::IntraFrame, MovieChunkKind::PredictedFrame})
    EXPECT_EQ(MovieChunkKindOf(MovieTagOf(k)), k);
}

TEST(MovieFormatTest, ChunkHeadersUnder8BytesOrWithSizesUnder8AreRefused) {
  std::vector<uint8_t> h;
  PutLE32(h, MovieTagOf(MovieChunkKind::KeyFrame));
  // The size counts the 8 header bytes as well, so 20 leaves a body of 12.
  PutLE32(h, 20);
  auto ok = ParseMovieChunkHeader(h);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->BodySize(), 12u);
  EXPECT_EQ(ok->kind, MovieChunkKind::KeyFrame);
  EXPECT_FALSE(ParseMovieChunkHeader(std::span<const uint8_t>(h.data(), 7)));
  // A size below 8 could not even hold the header it counts, and a reader moving on by 0 would
  // never advance.
  for (uint32_t size : {0u, 7u}) {
    StoreLE32(h.data() + 4, size);
    EXPECT_FALSE(ParseMovieChunkHeader(h)) << size;
  }
  StoreLE32(h.data() + 4, 8);
  EXPECT_EQ(ParseMovieChunkHeader(h)->BodySize(), 0u);
}

TEST(MovieFormatTest, SoundHeaderRecordsSetTheFormat) {
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    MovieSoundFormat want;
  };
  MovieSoundFormat defaults;
  MovieSoundFormat stereoAdpcm{16, 2, 7, 44100};
  // A record is an id, a length and a value with its high byte first. The bytes 0xAC 0x44 give
  // 44100, which as a signed 16-bit value is 44100 - 65536 = -21436. The unknown record carries
  // 0x82 0x01 as its value, which would look like the start of a channel record if its length were
  // not followed.
  const std::vector<Case> cases = {
      {"empty body: defaults", {}, defaults},
      {"0xFD first: empty ignored run, then nothing", {0xFD}, defaults},
      {"the writer's header", EncodeMovieSoundHeader(stereoAdpcm), stereoAdpcm},
      {"records before 0xFD are ignored", {0x82, 1, 2, 0xFD, 0x8A}, defaults},
      {"an unknown record is skipped by its length", {0xFD, 0x99, 2, 0x82, 0x01, 0x82, 1, 2, 0x8A}, {16, 2, 0, 22050}},
      {"parsing stops at 0x8A", {0xFD, 0x8A, 0x82, 1, 2}, defaults},
      {"values of 1 to 3 bytes are sign-extended", {0xFD, 0x84, 2, 0xAC, 0x44, 0x8A}, {16, 1, 0, -21436}},
      {"a record past the body ends the parse", {0xFD, 0x82, 1, 2, 0x83, 4, 0}, {16, 2, 0, 22050}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMovieSoundHeader(c.body), c.want) << c.name;
}

TEST(MovieFormatTest, DecodedSoundSizeFollowsTheCompression) {
  MovieSoundFormat pcm, block, ima, other;
  block.compression = kMovieBlockAdpcm;
  ima.compression = kMovieImaAdpcm;
  other.compression = 3;
  std::vector<uint8_t> body(12 + 15 * 3, 0);
  PutLE32(body, 0);  // (no effect on the size of the others)
  StoreLE32(body.data(), 5);
  // PCM goes by the count stored at the start of the body: 5 x 4 = 20 bytes.
  EXPECT_EQ(MovieSoundOutputBytes(pcm, body), 20);
  // After 12 leading bytes come three blocks of 15, each giving 112 bytes.
  EXPECT_EQ(MovieSoundOutputBytes(block, std::span<const uint8_t>(body.data(), 12 + 15 * 3)), 3 * 112);
  block.channels = 2;
  // In stereo a block takes 30 bytes, so the same 45 hold one, and the 15 left over add nothing.
  EXPECT_EQ(MovieSoundOutputBytes(block, std::span<const uint8_t>(body.data(), 12 + 15 * 3)), 1 * 112);
  EXPECT_EQ(MovieSoundOutputBytes(ima, std::span<const uint8_t>(body.data(), 10)), 40);
  // Less than the 12 leading bytes is an error, told apart from an empty result by -1.
  EXPECT_EQ(MovieSoundOutputBytes(block, std::span<const uint8_t>(body.data(), 11)), -1);
  EXPECT_EQ(MovieSoundOutputBytes(other, body), -1);
}

}  // namespace
