#pragma once
// Animation entries in the real "anim.idx" / "anim.mul" format: a 256-colour palette, the frame
// count, the frame offsets and the frames' runs. The encoder is shared with the tests, which build
// the exact frames they need; SampleAnimations holds the sample's figures (figure_painters.h).
#include <array>
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

using AnimPalette = std::array<uint16_t, 256>;

// One frame as a picture of palette indices around its anchor (the figure's foot point): pixel
// (x, y) of the picture lies at (x - anchorX, y - anchorY) from the anchor; index 0 is not stored.
struct FramePicture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t anchorX = 0;
  int32_t anchorY = 0;
  std::vector<uint8_t> indices;  // width * height, row by row
};

// The frame record: centre x, centre y, width, height, then one run per stretch of stored pixels,
// ended by 0x7FFF7FFF. The picture is cropped to its stored pixels first.
std::vector<uint8_t> EncodeAnimFrame(const FramePicture& picture);
// The whole entry; a null picture (width 0) gives a frame offset of 0 (no frame).
std::vector<uint8_t> EncodeAnimEntry(const AnimPalette& palette, const std::vector<FramePicture>& frames);

// Entry numbers of the three layouts.
constexpr int32_t MonsterEntry(int body, int action, int storedDirection) { return body * 110 + action * 5 + storedDirection; }
constexpr int32_t AnimalEntry(int body, int action, int storedDirection) {
  return 22000 + (body - 200) * 65 + action * 5 + storedDirection;
}
constexpr int32_t PeopleEntry(int body, int action, int storedDirection) {
  return 35000 + (body - 400) * 175 + action * 5 + storedDirection;
}
// Entries up to the last people body, 999.
constexpr int32_t kAnimEntries = PeopleEntry(1000, 0, 0);

IndexedFile SampleAnimations();

}  // namespace sampledata
