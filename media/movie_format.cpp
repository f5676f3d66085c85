/*
 * Interprets the chunk headers and sound headers of a movie and works out how much room decoded
 * sound needs. The tag table is searched in both directions: from tag to kind when reading, from
 * kind to tag when writing. Nothing here keeps state, and malformed input comes back as an empty
 * result, as -1 or as the fields parsed so far, which leaves the reaction to the caller.
 */
#include "media/movie_format.h"

#include <array>

#include "core/le_bytes.h"

namespace {

// MovieTagOf returns the first match, so a second tag of a kind belongs below its first. The array
// size must equal the number of rows: a missing row would leave a null tag that MovieTagValue
// reads through.
constexpr std::array<MovieChunkTag, 13> kTags{{
    {MovieChunkKind::SoundHeader, "SHDR"},
    {MovieChunkKind::FixedSoundHeader, "SFIX"},
    {MovieChunkKind::SoundData, "SDAT"},
    {MovieChunkKind::SoundData, "SND2"},
    {MovieChunkKind::Skipped, "SKIP"},
    {MovieChunkKind::Skipped, "NOTE"},
    {MovieChunkKind::EndOfStream, "MEND"},
    {MovieChunkKind::KeyFrame, "VQKF"},
    {MovieChunkKind::DeltaFrame, "VQDF"},
    {MovieChunkKind::IntraFrame, "TCIF"},
    {MovieChunkKind::PredictedFrame, "TCPF"},
    {MovieChunkKind::PredictedFrame, "TCP2"},
    {MovieChunkKind::EndOfStream, "MEN2"},
}};

uint32_t Swap32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// The sign-extended big-endian value of a record of 1 to 4 bytes (longer values keep their last 4).
int32_t RecordValue(std::span<const uint8_t> v) {
  // The bytes 56 22 give 22050 and a lone FF gives -1. An empty value stays 0 and skips the sign
  // extension, whose shift by 32 would be undefined.
  uint32_t x = 0;
  for (uint8_t b : v) x = (x << 8) | b;
  if (v.size() >= 1 && v.size() <= 3) {
    int shift = 32 - 8 * static_cast<int>(v.size());
    return static_cast<int32_t>(x << shift) >> shift;
  }
  return static_cast<int32_t>(x);
}

}  // namespace

std::span<const MovieChunkTag> MovieChunkTags() { return kTags; }

uint32_t MovieTagValue(const char* c) { return LoadLE32(reinterpret_cast<const uint8_t*>(c)); }

uint32_t MovieTagOf(MovieChunkKind kind) {
  for (const MovieChunkTag& t : kTags)
    if (t.kind == kind) return MovieTagValue(t.tag);
  // Reached for Unknown, the one kind without a row in the table.
  return 0;
}

MovieChunkKind MovieChunkKindOf(uint32_t tag) {
  for (const MovieChunkTag& t : kTags) {
    uint32_t v = MovieTagValue(t.tag);
    if (tag == v || tag == Swap32(v)) return t.kind;
  }
  return MovieChunkKind::Unknown;
}

// These numbers are stored in the frame slots and tested as plain integers by the frame decoder
// and the play loop, so they must change together.
int MovieVideoKind(MovieChunkKind kind) {
  switch (kind) {
    case MovieChunkKind::KeyFrame: return 1;
    case MovieChunkKind::DeltaFrame: return 2;
    case MovieChunkKind::IntraFrame: return 3;
    case MovieChunkKind::PredictedFrame: return 4;
    default: return 0;
  }
}

const char* MovieChunkKindName(MovieChunkKind kind) {
  switch (kind) {
    case MovieChunkKind::SoundHeader: return "sound header";
    case MovieChunkKind::FixedSoundHeader: return "fixed sound header";
    case MovieChunkKind::SoundData: return "sound data";
    case MovieChunkKind::Skipped: return "skipped chunk";
    case MovieChunkKind::EndOfStream: return "end of stream";
    case MovieChunkKind::KeyFrame: return "key frame";
    case MovieChunkKind::DeltaFrame: return "delta frame";
    case MovieChunkKind::IntraFrame: return "intra frame";
    case MovieChunkKind::PredictedFrame: return "predicted frame";
    case MovieChunkKind::Unknown: break;
  }
  return "unknown chunk";
}

std::optional<MovieChunkHeader> ParseMovieChunkHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < kMovieChunkHeaderBytes) return std::nullopt;
  MovieChunkHeader h;
  h.tag = LoadLE32(bytes.data());
  h.size = LoadLE32(bytes.data() + 4);
  // BodySize subtracts 8 without a sign, so a size of 4 would wrap to almost 4 GB. An unknown tag
  // still yields a header, which lets the reader step over the chunk by its size.
  if (h.size < kMovieChunkHeaderBytes) return std::nullopt;
  h.kind = MovieChunkKindOf(h.tag);
  return h;
}

MovieSoundFormat FixedMovieSoundFormat() {
  MovieSoundFormat f;
  f.channels = 2;
  f.rate = 22050;
  f.bits = 16;
  f.compression = kMovieImaAdpcm;
  return f;
}

MovieSoundFormat ParseMovieSoundHeader(std::span<const uint8_t> body) {
  MovieSoundFormat f;
  size_t pos = 0;
  // First run: ignored records up to 0xFD.
  for (;;) {
    if (pos >= body.size()) return f;
    uint8_t tag = body[pos];
    // The end mark is a bare byte with no length after it, so it is tested before the length is
    // looked for.
    if (tag == 0xFD) {
      ++pos;
      break;
    }
    if (pos + 2 > body.size()) return f;
    size_t len = body[pos + 1];
    if (pos + 2 + len > body.size()) return f;
    pos += 2 + len;
  }
  // Second run: the format, up to 0x8A.
  while (pos < body.size()) {
    // For example FD 84 02 56 22 8A sets the rate to 22050 and leaves the other fields at their
    // defaults. Unlisted tags are stepped over by their length.
    uint8_t tag = body[pos];
    if (tag == 0x8A) break;
    if (pos + 2 > body.size()) break;
    size_t len = body[pos + 1];
    if (pos + 2 + len > body.size()) break;
    int32_t v = RecordValue(body.subspan(pos + 2, len));
    switch (tag) {
      case 0x81: f.bits = v; break;
      case 0x82: f.channels = v; break;
      case 0x83: f.compression = v; break;
      case 0x84: f.rate = v; break;
      default: break;
    }
    pos += 2 + len;
  }
  return f;
}

int64_t MovieSoundOutputBytes(const MovieSoundFormat& format, std::span<const uint8_t> body) {
  switch (format.compression) {
    case kMoviePcm: {
      if (body.size() < 4) return -1;
      // The body starts with a count of 4-byte stereo frames. Widening before the multiplication
      // keeps a large count from wrapping.
      return static_cast<int64_t>(LoadLE32(body.data())) * 4;
    }
    case kMovieBlockAdpcm: {
      if (body.size() < 12) return -1;
      int64_t block = format.channels == 2 ? 30 : 15;
      // A block decodes to 28 stereo frames, 112 bytes, from either 15 mono or 30 stereo bytes. A
      // partial last block is dropped: a stereo body of 80 bytes has 68 / 30 = 2 blocks, so 224
      // bytes.
      return static_cast<int64_t>((body.size() - 12) / static_cast<size_t>(block)) * 112;
    }
    case kMovieImaAdpcm: return static_cast<int64_t>(body.size()) * 4;
    default: return -1;
  }
}
