/*
 * Expands 5-6-5 pixels to 8-bit RGB rows and hands them to the PNG writer.
 */
#include "tests/support/screenshot_png.h"

#include "tests/render/golden_png.h"

namespace testenv {

bool WriteScreenshotPng(const std::string& path, int width, int height, const std::vector<uint16_t>& rgb565) {
  if (width <= 0 || height <= 0 || rgb565.size() < static_cast<std::size_t>(width) * height) return false;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    // Each PNG row starts with its filter type; 0 means the bytes are stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint16_t p = rgb565[static_cast<std::size_t>(y) * width + x];
      const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      // Repeating the top bits in the low ones spans the full range: 31 becomes 248 | 7 = 255, and
      // 0 stays 0.
      raw.push_back(static_cast<char>(r << 3 | r >> 2));
      raw.push_back(static_cast<char>(g << 2 | g >> 4));
      raw.push_back(static_cast<char>(b << 3 | b >> 2));
    }
  }
  return golden::WritePngRows(path, width, height, raw, 8, 2);
}

}  // namespace testenv
