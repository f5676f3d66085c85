/*
 * Darkens the picture in place: DarkenScreen walks the logical screen and hands DarkenRow
 * contiguous runs of the ring buffer.
 */
#include "render/death_fade.h"

#include <algorithm>

#include "render/back_buffer.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"

void DarkenRow(uint16_t* pixels, int32_t count) {
  if (Use565()) {
    for (int32_t i = 0; i < count; ++i) {
      uint32_t v = pixels[i];
      // Green's lowest bit is dropped here and stays 0 in the repacked pixel, so 0x0020 becomes 0.
      uint32_t r = v >> 11, g = (v >> 6) & 31, b = v & 31;
      // The comparison gives 0 or 1, so a channel at 0 stays there instead of wrapping around.
      r -= r > 0;
      g -= g > 0;
      b -= b > 0;
      pixels[i] = static_cast<uint16_t>(r << 11 | g << 6 | b);
    }
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    uint32_t v = pixels[i];
    uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    r -= r > 0;
    g -= g > 0;
    b -= b > 0;
    pixels[i] = static_cast<uint16_t>(r << 10 | g << 5 | b);
  }
}

void DarkenScreen() {
  BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return;
  const int32_t sw = std::min(GetScreenWidth(), bb.width), sh = std::min(GetScreenHeight(), bb.height);
  for (int32_t y = 0; y < sh; ++y) {
    int64_t pos = bb.PositionOf(static_cast<int64_t>(y) * bb.width);
    // With 640 columns and 100 pixels left before the buffer's end, 100 are darkened here and 540
    // from index 0.
    int64_t first = std::min<int64_t>(sw, bb.Size() - pos);
    DarkenRow(bb.pixels.data() + pos, static_cast<int32_t>(first));
    if (first < sw) DarkenRow(bb.pixels.data(), static_cast<int32_t>(sw - first));
  }
  MarkScreenRectWritten(ScreenRect{0, 0, sw, sh});
}

