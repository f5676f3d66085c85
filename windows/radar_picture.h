#pragma once
// The radar's picture: one shaded colour per world tile around the map centre (land, then statics,
// then house and boat pieces, the highest thing drawn at each tile winning, a later one at the same
// height too), from the colours of "radarcol.mul", and its turn by 45 degrees into the frame art's
// see-through pixels, each tile two pixels tall, as the game view shows the world.
//
// The world is read through RadarWorld, so that a fake map drives the tests.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// "radarcol.mul": 65,536 little-endian colours (land ids 0 to 0x3FFF, then statics 0x4000 on); a
// short file fills only the first entries, the rest stay 0.
using RadarColours = std::array<uint16_t, 65536>;
void ReadRadarColours(std::span<const uint8_t> file, RadarColours& out);

// The see-through colour of the frame arts (and of tiles off the map).
uint16_t RadarMaskColour(bool use565);

struct RadarPiece {
  int32_t x = 0, y = 0, z = 0;
  uint16_t art = 0;
  uint16_t hue = 0;
};

class RadarWorld {
 public:
  virtual ~RadarWorld() = default;
  // The 196 bytes of a map block (4 header bytes, then 64 cells of u16 land id and i8 z), or null.
  virtual const uint8_t* MapBlock(int32_t block) = 0;
  // A block's statics records (7 bytes each), or null.
  virtual const uint8_t* StaticsBlock(int32_t block, int32_t* length) = 0;
  // The "art.def" alternatives: a land id as it is, a static art id without its 0x4000.
  virtual uint16_t LandAlias(uint16_t id) = 0;
  virtual uint16_t StaticAlias(uint16_t art) = 0;
  // The house and boat pieces in the world (the vector is reused between builds).
  virtual void MultiPieces(std::vector<RadarPiece>& out) = 0;
  // Colour `level` of hue number `hue`; 0 for a hue outside the table.
  virtual uint16_t HueColour(int hue, int level) = 0;
};

struct RadarView {
  int32_t centreX = 0, centreY = 0;
  int32_t wrapWidth = 5120, wrapHeight = 4096;
  int32_t mapWidth = 6144, mapHeight = 4096;
  int32_t blocksHigh = 512;
  int32_t shade = 0;  // the shade level (clamped to 0..31)
  bool use565 = false;
};

class RadarPicture {
 public:
  // The picture of halfWidth x halfHeight tiles.
  void Resize(int halfWidth, int halfHeight);
  void Build(RadarWorld& world, const RadarView& view, const RadarColours& colours);
  // The pixel of tile (i, j) of the view.
  uint16_t At(int i, int j) const { return pixels[static_cast<std::size_t>(j) * width_ + i]; }
  uint8_t HeightAt(int i, int j) const { return heights[static_cast<std::size_t>(j) * width_ + i]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  std::vector<uint16_t> pixels;
  std::vector<uint8_t> heights;

 private:
  int width_ = 0, height_ = 0;
  std::vector<RadarPiece> pieces_;
};

// A colour shaded to a level (0 to 31) with the light channel tables, its lowest bit set; 0x7FFF is
// light grey first.
uint16_t ShadeRadarColour(uint16_t colour555, int level, bool use565);

// The turn: the picture's column 1 and up of row b go along the diagonal from (W/2 - 1 - b + j,
// b + j), each tile into two pixels, written only where the display holds the mask colour.
void TurnRadarPicture(const RadarPicture& picture, uint16_t* display, int displayWidth, int displayHeight,
                      uint16_t mask);
