// The intra transform codec (kind 3) on arbitrary bytes, into a 32 x 32 picture (and doubled).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/movie_transform_codec.h"

// Parses the header once, then decodes the same body twice, first at normal width and then
// doubled, each time into a fresh surface. Whether a decode succeeds is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MovieColourTables colours = [] {
    MovieColourTables t;
    MovieBuildColourTables(t, MoviePixelFormat::Rgb555(), 100);
    return t;
  }();
  std::span<const uint8_t> body(data, size);
  MovieTransformHeader h;
  std::string error;
  // Larger pictures stop here because the surfaces below hold 32 rows of 32 pixels, or 64 when
  // doubled.
  if (!ParseMovieTransformHeader(body, 3, &h, &error) || h.width > 32 || h.height > 32) return 0;
  int32_t dq[64];
  MovieBuildIntraDequant(h.quality, dq);
  for (bool wide : {false, true}) {
    std::vector<uint16_t> surface(static_cast<size_t>(32 * (wide ? 2 : 1)) * 32);
    MovieFrameTarget t{surface.data(), nullptr, 32 * (wide ? 2 : 1), wide};
    MovieDecodeIntraFrame(colours, dq, body.subspan(kMovieTransformHeaderBytes), h.width, h.height, t, &error);
  }
  return 0;
}
