/*
 * Turns the index records into shapes that point into the data bytes, checking each once so that
 * readers of a valid shape stay in bounds. Nothing is copied, so those bytes must outlive the
 * result.
 */
#include "render/light_files.h"

#include "core/le_bytes.h"

LightShapes ReadLightShapes(std::span<const uint8_t> index, std::span<const uint8_t> data) {
  LightShapes out;
  for (int id = 0; id < kLightIds; ++id) {
    const std::size_t at = static_cast<std::size_t>(id) * kLightIndexRecordSize;
    if (!RangeInside(static_cast<int64_t>(at), kLightIndexRecordSize, static_cast<int64_t>(index.size()))) break;
    const uint8_t* r = index.data() + at;
    const int32_t offset = LoadLE32s(r);
    const int32_t width = LoadLE16(r + 8), height = LoadLE16(r + 10);
    if (offset == -1) continue;  // an empty slot of the index
    // Widened before multiplying, as 65535 * 65535 overflows a signed 32-bit product.
    const int64_t bytes = static_cast<int64_t>(width) * height;
    if (width == 0 || height == 0 || !RangeInside(offset, bytes, static_cast<int64_t>(data.size()))) {
      ++out.rejected;
      continue;
    }
    out.shapes[static_cast<std::size_t>(id)] = LightShape{data.data() + offset, width, height};
    ++out.usable;
  }
  return out;
}
