// The drawing side of the land draw items: the flat diamond, and the sloped cell's lighting and
// its two textured triangles.
#include "scene/culling.h"
#include "scene/draw_item_drawing.h"
#include "scene/land_draw.h"
#include "world/def_tables.h"
#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/player_movement.h"
#include "world/tile_data.h"

namespace {

// Land id 2 is never drawn.
constexpr uint16_t kHiddenLand = 2;

uint16_t DrawnLandId(uint16_t landId) { return static_cast<uint16_t>(DefTableSet::Alias(DefKind::Art, landId)); }

}  // namespace

void DrawFlatLandTile(CFlatLandTile& self, const ScreenRect& clip) {
  const uint16_t id = DrawnLandId(self.landId);
  if (id == kHiddenLand) return;
  const int32_t x = self.box.left - DrawViewX(), y = self.box.top - DrawViewY();
  if (PlayerIsGhost())
    DrawLandTileGrey(id, x, y, clip);
  else
    DrawLandTile(id, x, y, clip);
}

void DrawSlopedLandTile(CSlopedLandTile& self, const ScreenRect& clip) {
  const uint16_t id = DrawnLandId(self.landId);
  if (self.backFacing || id == kHiddenLand) return;
  const uint16_t textureId = LandTile(id).texture;
  if (textureId == 0 || textureId >= 4096) return;
  const LandTexture texture = GetLandTexture(textureId);
  if (!texture.Valid()) return;
  const int32_t l = self.box.left - DrawViewX(), t = self.isoY * 22 - DrawViewY();
  // The vertices reach a pixel or two past the exact diamond, so neighbours leave no gaps.
  LandVertex corner[4] = {{l + 22, t - 4 * self.corners[0] - 1, 0, self.cornerLights[0]},
                          {l + 46, t - 4 * self.corners[1] + 22, 1, self.cornerLights[1]},
                          {l + 23, t - 4 * self.corners[2] + 45, 2, self.cornerLights[2]},
                          {l, t - 4 * self.corners[3] + 22, 3, self.cornerLights[3]}};
  const auto raster = PlayerIsGhost() ? &RasterTexturedTriangleGrey : &RasterTexturedTriangle;
  const HeightCut& cut = MapManager::GetHeightCut();
  for (int i = 0; i < 2; ++i) {
    if (cut.on && self.corners[self.highCorners[i]] > cut.height) continue;
    // Without the height cut, a cell whose left corner alone stands more than 20 higher moves the
    // second triangle's top vertex one pixel right.
    const int8_t* c = self.corners;
    if (i == 1 && !cut.on && c[0] == c[1] && c[1] == c[2] && c[3] > c[0] + 20)
      corner[0].x += 1;
    const int32_t* tri = &self.triangles[3 * i];
    const LandVertex v[3] = {corner[tri[0]], corner[tri[1]], corner[tri[2]]};
    raster(texture, v, clip);
  }
}
