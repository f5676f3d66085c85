#pragma once
// The movie format's video encoders (the sample installation's intro and the tests' round trips):
//  - vector quantisation: key frames (palette + LZ picture) and delta frames built from motion
//    copies, raw and four-colour blocks, all exact;
//  - transform kind 3 (intra: flat forms and run-coded DCT blocks) and kind 4 (macroblock copies
//    from the previous picture, or DC-predicted MPEG-1 codes), lossy by their quality.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// An 8-bit palette picture.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;  // 3 bytes an entry, at most 256 entries
};

// An RGB picture, 3 bytes a pixel.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

std::vector<uint8_t> EncodeMovieKeyFrame(const IndexedPicture& picture, bool longLzHeader = false);
// A delta frame from `previous` to `next` (same size and palette), trying the motion vectors given
// and (0, 0); empty when the blocks need more than a 12-bit map (encode a key frame then).
std::vector<uint8_t> EncodeMovieDeltaFrame(const IndexedPicture& previous, const IndexedPicture& next,
                                           const std::vector<std::pair<int, int>>& motions);

struct TransformEncodeOptions {
  int quality = 100;
  bool intra = true;    // kind 4: no copies
  bool studio = false;  // kind 4: the second colour conversion
  // Kind 4 copies: macroblocks equal to the previous source picture moved by one of these.
  std::vector<std::pair<int, int>> motions;
};
std::vector<uint8_t> EncodeMovieIntraFrame(const RgbPicture& picture, int quality);
std::vector<uint8_t> EncodeMoviePredictedFrame(const RgbPicture& picture, const RgbPicture* previous,
                                               const TransformEncodeOptions& options);
