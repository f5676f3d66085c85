#pragma once
// Land drawing: the flat 44 x 44 diamond images of land art and the textured, lit triangles of
// sloped cells.
//
// A land image holds 44 rows of 16-bit pixels without gaps: row r (0..21) 2r + 2 pixels, row r
// (22..43) 88 - 2r. The lower half is drawn one pixel narrower on each side than it is stored, so
// row 43 draws nothing. Land textures are square 16-bit images (64 x 64 for extra word 0, 128 x 128
// for 1) mapped onto the cell's two triangles and shaded per corner.
#include <cstdint>
#include <vector>

#include "core/screen_rect.h"
#include "render/data_entries.h"
#include "world/player_object.h"

constexpr int kLandImageRows = 44;
constexpr int kLandImagePixels = 1012;
constexpr int kTextureIndexFile = 9;
constexpr int kTextureDataFile = 10;

struct LandRow {
  int32_t width;     // pixels drawn
  int32_t firstX;    // first drawn column from the box's left
  int32_t firstPixel;  // index of the first stored pixel drawn
};
struct LandRowTables {
  LandRow rows[kLandImageRows];
};
// The drawing tables of the diamond (built at compile time).
const LandRowTables& LandRows();

// Draws the land image of an art id (below 0x4000; art 0 when it is missing) with its box's
// top-left at screen (x, y) of the current draw target, clipped; the grey form maps every pixel
// through the grey-scale table.
void DrawLandTile(uint32_t artId, int32_t x, int32_t y, const ScreenRect& clip);
void DrawLandTileGrey(uint32_t artId, int32_t x, int32_t y, const ScreenRect& clip);

// A land texture: `size` x `size` little-endian texels.
struct LandTexture {
  const uint8_t* texels = nullptr;
  int32_t size = 0;
  int32_t shift = 0;  // size is 1 << shift
  bool Valid() const { return texels != nullptr; }
};
// Texture entry `id` of "texidx.mul" / "texmaps.mul"; invalid when it is missing, its size is not
// 64 or 128, or the entry is shorter than its square (reported).
LandTexture GetLandTexture(uint32_t id);
LandTexture ReadLandTexture(const DataEntry& entry);

// A corner of a textured triangle on the screen. `corner` (0 top, 1 right, 2 bottom, 3 left)
// chooses the texture coordinate; `light` is the corner's darkness row 0..15.
struct LandVertex {
  int32_t x = 0;
  int32_t y = 0;
  int32_t corner = 0;
  int32_t light = 0;
};
// Rasterizes one triangle of a texture into the current draw target, clipped. The grey form maps
// every texel through the grey-scale table and also writes the right end pixel of each row from
// the top vertex down to the middle vertex's row.
// A row's columns [from, to) that a triangle drew.
struct RasterSpan {
  int32_t y, from, to;
};
// `spans`, when given, gets the columns drawn on each row, top to bottom.
void RasterTexturedTriangle(const LandTexture& texture, const LandVertex (&v)[3], const ScreenRect& clip,
                            std::vector<RasterSpan>* spans = nullptr);
void RasterTexturedTriangleGrey(const LandTexture& texture, const LandVertex (&v)[3], const ScreenRect& clip);
// The same pixels as rasterizing `first` and then `second`, in one pass over their rows: where a
// row of each meets end to end or overlaps at one end, the two are drawn as one. `spans` gets what
// each pass over a row drew (one or two spans a row).
void RasterTexturedTrianglePair(const LandTexture& texture, const LandVertex (&first)[3], const LandVertex (&second)[3],
                                const ScreenRect& clip, std::vector<RasterSpan>* spans = nullptr);
// The same pass with the plain rows, whatever the processor.
void RasterTexturedTrianglePairPlain(const LandTexture& texture, const LandVertex (&first)[3],
                                     const LandVertex (&second)[3], const ScreenRect& clip,
                                     std::vector<RasterSpan>* spans = nullptr);

