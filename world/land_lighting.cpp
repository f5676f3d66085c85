// The lighting of a sloped land cell: the darkness of each corner from the normals of the cells
// around it, and the split of the cell into its two triangles with their highest corners.
#include <cmath>
#include <cstdlib>

#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/player_movement.h"

namespace {

struct Vec3 {
  int32_t x = 0, y = 0, z = 0;
};
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 TriangleNormal(const Vec3& p, const Vec3& q, const Vec3& s) { return Cross(q - p, s - p); }

// The normal of cell (cx, cy) from its corner points (screen-like units, z = 4 * height).
Vec3 CellNormal(int32_t cx, int32_t cy) {
  int8_t h[4];
  MapManager::GetCellCorners(cx, cy, h);
  const int32_t x = 22 * (cx - cy + MapManager::Geometry().mapWidth), y = 22 * (cx + cy) - 22;
  const Vec3 p[4] = {{x, y, 4 * h[0]}, {x + 22, y + 22, 4 * h[1]}, {x, y + 44, 4 * h[2]}, {x - 22, y + 22, 4 * h[3]}};
  Vec3 a, b;
  if (std::abs(h[0] - h[2]) <= std::abs(h[1] - h[3])) {
    a = TriangleNormal(p[0], p[1], p[2]);
    b = TriangleNormal(p[0], p[2], p[3]);
  } else {
    a = TriangleNormal(p[0], p[1], p[3]);
    b = TriangleNormal(p[1], p[2], p[3]);
  }
  return {(a.x + b.x) >> 1, (a.y + b.y) >> 1, (a.z + b.z) >> 1};
}

// Darkness of a corner from the normal of the four cells that share it: the normal, scaled to
// length 256, dotted with the light direction (100, -30, 23) and divided by 1000.
int32_t CornerLight(const Vec3& n0, const Vec3& n1, const Vec3& n2, const Vec3& n3) {
  Vec3 n{(n0.x + n1.x + n2.x + n3.x) >> 2, (n0.y + n1.y + n2.y + n3.y) >> 2, (n0.z + n1.z + n2.z + n3.z) >> 2};
  const double length = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
  if (length == 0) return 0;
  const auto scale = [&](int32_t c) { return static_cast<int32_t>(c * 256.0 / length); };
  const int32_t light = (100 * scale(n.x) - 30 * scale(n.y) + 23 * scale(n.z)) / 1000;
  return light < 0 ? 0 : light > 15 ? 15 : light;
}

}  // namespace

void CSlopedLandTile::ComputeLighting() {
  backFacing = corners[2] >= corners[0] + 11 ? 1 : 0;
  Vec3 n[3][3];  // [cy - y + 1][cx - x + 1]
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) n[dy + 1][dx + 1] = CellNormal(locX + dx, locY + dy);
  // The cells sharing each corner: top (x-1..x, y-1..y), right (x..x+1, y-1..y), bottom
  // (x..x+1, y..y+1), left (x-1..x, y..y+1).
  const int ox[4] = {0, 1, 1, 0}, oy[4] = {0, 0, 1, 1};
  for (int c = 0; c < 4; ++c)
    cornerLights[c] = CornerLight(n[oy[c]][ox[c]], n[oy[c]][ox[c] + 1], n[oy[c] + 1][ox[c]], n[oy[c] + 1][ox[c] + 1]);

  static constexpr int32_t kAlongDiagonal[6] = {0, 1, 2, 2, 3, 0};
  static constexpr int32_t kAcrossDiagonal[6] = {0, 1, 3, 1, 2, 3};
  const bool alongDiagonal = LandTileDiagonal(corners) != 0;
  const int32_t* tri = alongDiagonal ? kAlongDiagonal : kAcrossDiagonal;
  for (int i = 0; i < 6; ++i) triangles[i] = tri[i];
  // The first triangle's highest corner is searched top, right, then its third corner; the
  // second's bottom, left, then its third; a later corner wins only when strictly higher.
  const int32_t firstOrder[3] = {0, 1, tri[2]};
  const int32_t secondOrder[3] = {2, 3, alongDiagonal ? 0 : 1};
  const int32_t* orders[2] = {firstOrder, secondOrder};
  for (int t = 0; t < 2; ++t) {
    int32_t best = orders[t][0];
    for (int i = 1; i < 3; ++i)
      if (corners[orders[t][i]] > corners[best]) best = orders[t][i];
    highCorners[t] = best;
  }
}
