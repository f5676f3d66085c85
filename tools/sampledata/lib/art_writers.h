#pragma once
// Writers of the renderer's files in the sample installation: "hues.mul", "palette.mul",
// "animinfo.mul", and the content of the gump art files ("gumpidx.mul", "gumpart.mul", written
// with the other indexed files): simple procedural windows in the real run-length format. The
// encoder is shared with the tests, which build the exact images they need. (Item art is encoded
// by EncodeItemArt of art_writer.h.)
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

// Gump art: one run word per stretch of equal colour (0 stays as a transparent run).
std::vector<uint8_t> EncodeGumpArt(int width, int height, const std::vector<uint16_t>& pixels);
// The index record's extra word of a gump: width << 16 | height.
inline uint32_t GumpExtra(int width, int height) {
  return static_cast<uint32_t>(width) << 16 | (static_cast<uint32_t>(height) & 0xFFFF);
}

// 375 groups of a 4-byte header and 8 hues: hue h is a ramp from black to a colour of its own.
std::vector<uint8_t> MakeHuesFile();
// 256 colours: a 6 x 7 x 6 colour cube followed by greys.
std::vector<uint8_t> MakePaletteFile();
// 1000 bodies, walking 4 and running 2 moves per tile (monsters at 8 and 4).
std::vector<uint8_t> MakeAnimInfoFile();

// The sample's gump art: a plain panel (0), a round button (0xF7), the message box's frame and
// button (message_box_art.h), an old backdrop (5000), the art of the login screens (each screen's in
// a writer of its own), the status and target bars, the yes/no box and the game-area edges
// (status_bar_art.h, target_bar_art.h, yes_no_art.h, game_area_edge_art.h).
IndexedFile SampleGumpArt();

void RegisterArtWriters();

}  // namespace sampledata
