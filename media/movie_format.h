#pragma once
// The chunked movie file: a run of chunks, each an 8-byte header {four-character tag, u32
// little-endian size of the whole chunk} and its body. One tag table serves the reader and the
// writer of the sample installation; every tag is also accepted byte-swapped. The readers here are
// pure functions of byte spans with their own bounds checks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class MovieChunkKind {
  SoundHeader,       // parsed: sets the sound format
  FixedSoundHeader,  // body ignored: 2 channels, 22050 Hz, 16 bits, IMA ADPCM
  SoundData,
  Skipped,
  EndOfStream,
  KeyFrame,        // video kind 1: vector-quantised key frame
  DeltaFrame,      // video kind 2: vector-quantised delta frame
  IntraFrame,      // video kind 3: transform-coded intra frame
  PredictedFrame,  // video kind 4: transform-coded predicted frame
  Unknown,
};

struct MovieChunkTag {
  MovieChunkKind kind;
  const char* tag;  // four characters, as they stand in the file
};

// The table: each kind has one or two tags; the first is what the writer uses.
std::span<const MovieChunkTag> MovieChunkTags();
uint32_t MovieTagValue(const char* fourChars);  // the tag as the file's first four bytes, read LE
uint32_t MovieTagOf(MovieChunkKind kind);       // the writer's tag of a kind
MovieChunkKind MovieChunkKindOf(uint32_t tag);  // either byte order
// 1 to 4 for the video kinds, 0 otherwise.
int MovieVideoKind(MovieChunkKind kind);
const char* MovieChunkKindName(MovieChunkKind kind);

constexpr size_t kMovieChunkHeaderBytes = 8;
constexpr size_t kMovieSoundWorkBytes = 32768;   // a sound or sound-header body must fit
constexpr size_t kMovieChunkRingBytes = 700000;  // queued video bodies
constexpr size_t kMovieSoundRingBytes = 300000;  // decoded sound
constexpr int kMovieSlots = 24;                  // frame slots and sound slots each

struct MovieChunkHeader {
  uint32_t tag = 0;
  uint32_t size = 0;  // the whole chunk
  MovieChunkKind kind = MovieChunkKind::Unknown;
  uint32_t BodySize() const { return size - static_cast<uint32_t>(kMovieChunkHeaderBytes); }
};

// The header in the first 8 bytes; empty when fewer bytes are given or the size is below 8.
std::optional<MovieChunkHeader> ParseMovieChunkHeader(std::span<const uint8_t> bytes);

// Sound compression values of the sound header.
enum MovieCompression : int { kMoviePcm = 0, kMovieBlockAdpcm = 7, kMovieImaAdpcm = 10 };

struct MovieSoundFormat {
  int32_t bits = 16;
  int32_t channels = 1;
  int32_t compression = kMoviePcm;
  int32_t rate = 22050;
  bool operator==(const MovieSoundFormat&) const = default;
};
// The format a fixed sound header stands for.
MovieSoundFormat FixedMovieSoundFormat();

// Parses a sound header body: records {tag, length, value} up to tag 0xFD (ignored), then records
// up to tag 0x8A, of which 0x81 to 0x84 set the format (big-endian values, sign-extended when 1 to
// 3 bytes long). Fields the header does not set keep their defaults. A record running past the body
// ends the parse (the fields read so far stay).
MovieSoundFormat ParseMovieSoundHeader(std::span<const uint8_t> body);

// Decoded output bytes (16-bit stereo) of a sound body of `bodySize` bytes, or -1 when the body
// cannot hold its compression's data (a block-ADPCM body under 12 bytes) or the compression is
// not one the player decodes. PCM needs the count, which lies in the body: see DecodeMovieSound.
int64_t MovieSoundOutputBytes(const MovieSoundFormat& format, std::span<const uint8_t> body);
