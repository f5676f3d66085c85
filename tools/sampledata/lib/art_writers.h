#pragma once
// Writers of the renderer's files in the sample installation: "hues.mul", "palette.mul",
// "animinfo.mul", the art files ("artidx.mul", "art.mul") and the gump art files ("gumpidx.mul",
// "gumpart.mul"), with simple procedural images in the real run-length formats. The encoders are
// shared with the tests, which build the exact images they need.
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

// Run-length art (ids 0x4000 and up): pixels of 0 become gaps between runs.
std::vector<uint8_t> EncodeArtImage(int width, int height, const std::vector<uint16_t>& pixels);
// Gump art: one run word per stretch of equal colour (0 stays as a transparent run).
std::vector<uint8_t> EncodeGumpArt(int width, int height, const std::vector<uint16_t>& pixels);
// The index record's extra word of a gump: width << 16 | height.
inline uint32_t GumpExtra(int width, int height) {
  return static_cast<uint32_t>(width) << 16 | (static_cast<uint32_t>(height) & 0xFFFF);
}

// An index file of 12-byte records {offset, length, extra} and its data file; entries not given
// are absent (offset -1).
struct IndexedItem {
  uint32_t id = 0;
  std::vector<uint8_t> bytes;
  uint32_t extra = 0;
};
struct IndexedFiles {
  std::vector<uint8_t> index;
  std::vector<uint8_t> data;
};
IndexedFiles BuildIndexedFiles(const std::vector<IndexedItem>& items, uint32_t entryCount);

// 375 groups of a 4-byte header and 8 hues: hue h is a ramp from black to a colour of its own.
std::vector<uint8_t> MakeHuesFile();
// 256 colours: a 6 x 7 x 6 colour cube followed by greys.
std::vector<uint8_t> MakePaletteFile();
// 1000 bodies, walking 4 and running 2 moves per tile (monsters at 8 and 4).
std::vector<uint8_t> MakeAnimInfoFile();

// The sample's item art and gump art.
std::vector<IndexedItem> SampleArtItems();
std::vector<IndexedItem> SampleGumpItems();

void RegisterArtWriters();

}  // namespace sampledata
