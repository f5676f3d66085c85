#pragma once
// The sample's mouse cursors: the 39 item art images 0x6053 to 0x6079 that the mouse code loads,
// drawn from code. The first 23 are the war-mode set (amber), the other 16 the peace-mode set
// (white), each with a dark outline: eight walking arrows, the pointer in two frames, the target
// crosshair, the hourglass and small marks for the kinds no code asks for. A pixel of pure green
// (992) in the top row and one in the left column mark the hot spot where it is not the top-left.
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int32_t kFirstCursorArt = 0x6053;
constexpr int32_t kCursorImageCount = 39;

struct CursorPicture {
  int32_t width = 0, height = 0;
  int32_t hotX = 0, hotY = 0;
  std::vector<uint16_t> pixels;  // 5-5-5, 0 transparent
};

// The picture of cursor image `index` (0 to 38: art id kFirstCursorArt + index).
CursorPicture SampleCursorPicture(int index);
// Puts the 39 images into the art file.
void AddCursorArt(IndexedFile& art);

}  // namespace sampledata
