// The movie's sound header and sound decoders on arbitrary bytes: the first byte picks the
// compression and channels, the rest is a sound header body and a sound data body.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/movie_format.h"
#include "media/movie_sound_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::span<const uint8_t> bytes(data + 2, size - 2);
  size_t split = std::min<size_t>(bytes.size(), data[1]);
  MovieSoundFormat parsed = ParseMovieSoundHeader(bytes.first(split));
  (void)parsed;
  static const int kCompressions[] = {kMoviePcm, kMovieBlockAdpcm, kMovieImaAdpcm, 3};
  MovieSoundFormat f;
  f.compression = kCompressions[data[0] & 3];
  f.channels = (data[0] & 4) ? 2 : 1;
  std::span<const uint8_t> body = bytes.subspan(split);
  std::vector<int16_t> out(16384);
  MovieSoundState state;
  int64_t n = DecodeMovieSound(f, body, out.data(), out.size() * 2, state);
  if (n > static_cast<int64_t>(out.size() * 2)) __builtin_trap();
  return 0;
}
