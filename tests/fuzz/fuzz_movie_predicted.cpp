// The predicted transform codec (kind 4) on arbitrary bytes, into a 32 x 32 picture with a
// previous picture to copy from, in both colour conversions.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/movie_transform_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MovieColourTables colours = [] {
    MovieColourTables t;
    MovieBuildColourTables(t, MoviePixelFormat::Rgb565(), 100);
    return t;
  }();
  std::span<const uint8_t> body(data, size);
  MovieTransformHeader h;
  std::string error;
  if (!ParseMovieTransformHeader(body, 4, &h, &error) || h.width > 32 || h.height > 32) return 0;
  int32_t dq[64];
  MovieBuildPredictedDequant(h.quality, dq);
  for (bool wide : {false, true}) {
    const int pitch = 32 * (wide ? 2 : 1);
    std::vector<uint16_t> surface(static_cast<size_t>(pitch) * 32), previous(surface.size(), 0x1234);
    MovieFrameTarget t{surface.data(), previous.data(), pitch, wide};
    MovieDecodePredictedFrame(colours, dq, body.subspan(kMovieTransformHeaderBytes), h, t, &error);
  }
  return 0;
}
