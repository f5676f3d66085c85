/*
 * Computes the radar's picture without touching the window. Build fills one cell per tile, with a
 * height kept beside each colour: land is laid down first, then statics and then house pieces
 * replace a cell when they are at least as high. TurnRadarPicture afterwards copies the square
 * picture into the display, turned by 45 degrees. The map, aliases and hues come in through
 * RadarWorld, the position and light through RadarView.
 */
#include "windows/radar_picture.h"

#include <algorithm>

#include "core/le_bytes.h"
#include "render/pixel_format.h"
#include "render/pixel_tables.h"

namespace {

constexpr int kBlockCells = 8;
constexpr std::size_t kStaticRecord = 7;
constexpr uint16_t kLightGrey = (243 >> 3) << 10 | (243 >> 3) << 5 | (243 >> 3);
constexpr int kMaxHue = 1024;

}  // namespace

void ReadRadarColours(std::span<const uint8_t> file, RadarColours& out) {
  out.fill(0);
  // Entries past the end of a short file stay 0, and an odd last byte is ignored.
  const std::size_t n = std::min(out.size(), file.size() / 2);
  for (std::size_t i = 0; i < n; ++i) out[i] = LoadLE16(file.data() + 2 * i);
}

// The same near-black in both pixel formats, the lowest bit of each five-bit channel. It marks the
// pixels of the frame art that the picture may fill.
uint16_t RadarMaskColour(bool use565) { return use565 ? 0x0841 : 0x0421; }

uint16_t ShadeRadarColour(uint16_t c, int level, bool use565) {
  // Full white becomes 30 in each channel before shading.
  if (c == 0x7FFF) c = kLightGrey;
  const int L = std::clamp(level, 0, 31);
  const uint32_t r = RadarShadeTables[2][(c >> 10) & 31][L], g = RadarShadeTables[1][(c >> 5) & 31][L],
                 b = RadarShadeTables[0][c & 31][L];
  // In 565 red and green sit one bit higher than in 555, while blue stays. The final | 1 keeps the
  // result from ever being 0.
  const uint32_t pixel = use565 ? ((r | g) << 1) | b : r | g | b;
  return static_cast<uint16_t>(pixel | 1);
}

void RadarPicture::Resize(int w, int h) {
  width_ = std::max(w, 0);
  height_ = std::max(h, 0);
  pixels.assign(static_cast<std::size_t>(width_) * height_, 0);
  heights.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void RadarPicture::Build(RadarWorld& world, const RadarView& v, const RadarColours& colours) {
  std::fill(pixels.begin(), pixels.end(), uint16_t{0});
  std::fill(heights.begin(), heights.end(), uint8_t{0});
  if (width_ <= 0 || height_ <= 0) return;
  const uint16_t mask = RadarMaskColour(v.use565);
  // East of wrapWidth the map does not wrap, and a view centred there shows only that part.
  const bool strip = v.centreX >= v.wrapWidth;
  const int32_t left = v.centreX - width_ / 2, top = v.centreY - height_ / 2;
  const int32_t right = left + width_, bottom = top + height_;
  auto shaded = [&](uint16_t colour) { return ShadeRadarColour(colour, v.shade, v.use565); };
  // The table colour of a static or piece, in its hue when it has one the table knows.
  auto pieceColour = [&](uint16_t art, uint16_t hue, bool hueBounded) {
    const uint16_t colour = colours[static_cast<std::size_t>(0x4000 + art)];
    if (hue == 0 || (hueBounded && hue > kMaxHue)) return colour;
    const uint16_t hued = world.HueColour(hue, (colour >> 10) & 31);
    return hued ? hued : colour;
  };

  // Land.
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      int32_t x = left + i, y = top + j;
      bool onMap;
      if (strip) {
        onMap = x >= v.wrapWidth && x < v.mapWidth && y >= 0 && y < v.mapHeight;
      } else {
        // One step round the world: with wrapWidth 5120, x -3 becomes 5117. A coordinate still
        // outside after it is painted as mask.
        if (x < 0) x += v.wrapWidth;
        else if (x >= v.wrapWidth) x -= v.wrapWidth;
        if (y < 0) y += v.wrapHeight;
        else if (y >= v.wrapHeight) y -= v.wrapHeight;
        onMap = x >= 0 && x < v.wrapWidth && y >= 0 && y < v.wrapHeight;
      }
      const std::size_t at = static_cast<std::size_t>(j) * width_ + i;
      // Blocks are numbered down the columns: x 20, y 9 with 512 blocks per column is block 2 *
      // 512 + 1 = 1025.
      const uint8_t* block = onMap ? world.MapBlock((x / kBlockCells) * v.blocksHigh + y / kBlockCells) : nullptr;
      if (!block) {
        pixels[at] = mask;
        heights[at] = 128;
        continue;
      }
      // Four bytes precede the cells, which take three bytes each, row by row: for x 20, y 9 the
      // cell is 1 * 8 + 4 = 12, at byte 40.
      const uint8_t* cell = block + 4 + 3 * ((y % kBlockCells) * kBlockCells + x % kBlockCells);
      const uint16_t id = world.LandAlias(LoadLE16(cell));
      const int8_t z = static_cast<int8_t>(cell[2]);
      // Shifted by 128 so that z from -128 to 127 fits an unsigned byte.
      heights[at] = static_cast<uint8_t>(z + 128);
      pixels[at] = id >= 0x4000 || id == 2 ? mask : shaded(colours[id]);
    }
  }

  auto place = [&](int32_t x, int32_t y, int z, uint16_t colour) {
    if (x < left || x >= right || y < top || y >= bottom) return;
    const std::size_t at = static_cast<std::size_t>(y - top) * width_ + (x - left);
    const int height = z + 128;
    // Equal heights replace, so the later static or piece wins a tie and also covers land at its
    // own level.
    if (height < heights[at]) return;
    heights[at] = static_cast<uint8_t>(height);
    pixels[at] = shaded(colour);
  };

  // Statics, block by block; they do not wrap.
  const int32_t lastColumn = v.mapWidth / kBlockCells - 1, lastRow = v.mapHeight / kBlockCells - 1;
  const int32_t bx0 = std::max(0, left >> 3), by0 = std::max(0, top >> 3);
  const int32_t bx1 = std::min(bx0 + (width_ >> 3), lastColumn), by1 = std::min(by0 + (height_ >> 3), lastRow);
  for (int32_t bx = bx0; bx <= bx1; ++bx) {
    // Skips blocks on the other side of the wrapWidth border from the centre.
    if ((bx * kBlockCells >= v.wrapWidth) != strip) continue;
    for (int32_t by = by0; by <= by1; ++by) {
      int32_t length = 0;
      const uint8_t* records = world.StaticsBlock(bx * v.blocksHigh + by, &length);
      if (!records || length <= 0) continue;
      // A trailing part shorter than a whole record is not read.
      for (std::size_t r = 0; r + kStaticRecord <= static_cast<std::size_t>(length); r += kStaticRecord) {
        const uint8_t* s = records + r;
        const uint16_t raw = LoadLE16(s);
        if (raw >= 0xC000) continue;  // past the colour table
        const uint16_t art = world.StaticAlias(raw);
        // Checked again because the alias, too, is used as an index 0x4000 further into the colour
        // table.
        if (art >= 0xC000) continue;
        const int32_t x = bx * kBlockCells + static_cast<int8_t>(s[2]);
        const int32_t y = by * kBlockCells + static_cast<int8_t>(s[3]);
        place(x, y, static_cast<int8_t>(s[4]), pieceColour(art, LoadLE16(s + 5), true));
      }
    }
  }

  // House and boat pieces.
  world.MultiPieces(pieces_);
  for (const RadarPiece& p : pieces_) {
    if (p.art >= 0xC000) continue;
    const uint16_t art = world.StaticAlias(p.art);
    if (art >= 0xC000) continue;
    // The clamp keeps the height within a byte, so z 200 is treated as 127. Unlike for statics,
    // hues above 1024 are passed on to HueColour.
    place(p.x, p.y, std::clamp(p.z, -128, 127), pieceColour(art, p.hue, false));
  }
}

void TurnRadarPicture(const RadarPicture& picture, uint16_t* display, int W, int H, uint16_t mask) {
  const int hw = picture.Width(), hh = picture.Height();
  for (int b = 0; b < hh; ++b) {
    for (int j = 1; j < hw; ++j) {
      // A step along a row goes right and down, a new row starts left and down: with W 200, j 30
      // and b 10 land on x 119, y 40.
      const int x = W / 2 - 1 - b + j, y = b + j;
      if (x < 0 || x >= W || y < 0 || y >= H) break;
      const uint16_t colour = picture.At(j, b);
      uint16_t* top = display + static_cast<std::size_t>(y) * W + x;
      // Frame art is left alone, as only mask pixels are filled. The turned cells hit just every
      // other pixel, so each also fills the one below to close the gaps.
      if (*top == mask) *top = colour;
      if (y + 1 >= H) break;
      uint16_t* below = top + W;
      if (*below == mask) *below = colour;
    }
  }
}
