#include "scene/land_draw.h"

#include <algorithm>

#include "core/le_bytes.h"
#include "render/bad_record.h"
#include "render/draw_target.h"
#include "render/graphic_manager.h"
#include "render/pixel_bytes.h"
#include "render/pixel_tables.h"
#include "scene/textured_row.h"
#include "scene/textured_row_avx2.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

constexpr LandRowTables BuildLandRowTables() {
  LandRowTables t{};
  int32_t offset = 0;
  for (int r = 0; r < kLandImageRows; ++r) {
    const int32_t stored = r < 22 ? 2 * r + 2 : 88 - 2 * r;
    t.rows[r] = r < 22 ? LandRow{2 * r + 2, 21 - r, offset} : LandRow{86 - 2 * r, r - 21, offset + 1};
    offset += stored;
  }
  return t;
}
constexpr LandRowTables kLandRows = BuildLandRowTables();
static_assert(kLandRows.rows[43].width == 0 && kLandRows.rows[43].firstPixel + 1 == kLandImagePixels);

// The land image of an art id, or none when it is shorter than a diamond.
const uint8_t* LandImage(uint32_t artId) {
  DataEntry e = GetArtOrDefault(artId);
  if (!e.Present()) return nullptr;
  if (e.size < 2 * static_cast<size_t>(kLandImagePixels)) {
    ReportBadRecord("land art", "shorter than a diamond", "not drawn");
    return nullptr;
  }
  return e.data;
}

template <bool kGrey>
void DrawDiamond(uint32_t artId, int32_t x, int32_t y, const ScreenRect& clipIn) {
  const DrawTarget& t = CurrentDrawTarget();
  if (!t.Valid()) return;
  const ScreenRect clip = IntersectRects(clipIn, t.bounds);
  const int32_t d = std::max(clip.left - x, 0);
  const int32_t f = clip.right < x + 44 ? clip.right - x : 44;
  const int32_t g = std::max(clip.top - y, 0);
  const int32_t h = clip.bottom < y + 44 ? clip.bottom - y : 43;
  if (d >= f || g >= h) return;
  const uint8_t* image = LandImage(artId);
  if (!image) return;
  for (int32_t r = g; r < h; ++r) {
    const LandRow& row = kLandRows.rows[r];
    const int32_t from = std::max(row.firstX, d), to = std::min(row.firstX + row.width, f);
    if (to <= from) continue;
    const uint8_t* src = image + 2 * static_cast<size_t>(row.firstPixel + from - row.firstX);
    uint16_t* dst = t.At(x + from, y + r);
    if constexpr (kGrey) {
      for (int32_t i = 0; i < to - from; ++i) dst[i] = GreyTable[LoadLE16(src + 2 * i) & 0x7FFF];
    } else {
      LoadLePixels(dst, src, static_cast<size_t>(to - from));
    }
  }
}

// Fixed point with 12 fraction bits.
constexpr int kFix = kTexturedRowFix;
constexpr int32_t kOne = 1 << kFix;

// 4096 / n for every row width n the fixed point can tell apart (wider rows step by 0).
constexpr int32_t kRecipCount = kOne + 1;
struct Reciprocals {
  int32_t of[kRecipCount];
};
constexpr Reciprocals BuildReciprocals() {
  Reciprocals r{};
  for (int32_t n = 1; n < kRecipCount; ++n) r.of[n] = kOne / n;
  return r;
}
constexpr Reciprocals kRecip = BuildReciprocals();

struct EdgeValue {
  int32_t x, u, v, light;
};
struct Edge {
  EdgeValue at, step;
  void Advance() {
    at.x += step.x;
    at.u += step.u;
    at.v += step.v;
    at.light += step.light;
  }
};

struct RasterVertex {
  int32_t x, y, u, v, light;
};

Edge MakeEdge(const RasterVertex& a, const RasterVertex& b, int32_t xBias) {
  Edge e{{(a.x << kFix) + xBias, a.u << kFix, a.v << kFix, a.light << kFix}, {0, 0, 0, 0}};
  const int32_t dy = b.y - a.y;
  if (dy > 0) {
    e.step.x = ((b.x - a.x) << kFix) / dy;
    e.step.u = ((b.u - a.u) << kFix) / dy;
    e.step.v = ((b.v - a.v) << kFix) / dy;
    e.step.light = ((b.light - a.light) << kFix) / dy;
  }
  return e;
}

// Texture coordinates of a corner: top (0, 0), right (max, 0), bottom (max, max), left (0, max).
void CornerUV(int corner, int32_t size, int32_t& u, int32_t& v) {
  const int32_t m = size - 1;
  u = (corner == 1 || corner == 2) ? m : 0;
  v = (corner == 2 || corner == 3) ? m : 0;
}

// A row's columns [from, to) inside the clip from its edges' columns; false when it draws nothing.
inline bool ClipRow(int32_t xl, int32_t xr, bool withEnd, const ScreenRect& clip, int32_t& from, int32_t& to) {
  from = to = 0;
  // A row whose right end lies left of its left end is degenerate: nothing to step over.
  if (xr < xl) return false;
  from = std::max(xl, clip.left);
  to = std::min(withEnd ? xr + 1 : xr, clip.right);
  return to > from;
}

// 4096 / the row's width (0 for rows wider than the fixed point tells apart).
inline int32_t RowReciprocal(int32_t xl, int32_t xr) {
  const int32_t width = xr - xl + 1;
  return width < kRecipCount ? kRecip.of[width] : 0;
}

// One row of a triangle: its columns [from, to) inside the clip, and the texel coordinates and
// darkness at `from` with their steps.
struct TriangleRow {
  int32_t from = 0, to = 0;
  TexturedRow texture;
  bool Empty() const { return to <= from; }
};

// The rows of a triangle, top to bottom.
class TriangleWalk {
 public:
  // False when the triangle has no height.
  bool Start(const LandTexture& tex, const LandVertex (&in)[3]) {
    RasterVertex v[3];
    for (int i = 0; i < 3; ++i) {
      // Darkness stays within the 32 rows of shade; between the corners it stays within theirs (a
      // step past them scales by 33 / 32 at most, which the shading's 10-bit fields still hold).
      v[i] = {in[i].x, in[i].y, 0, 0, std::clamp(in[i].light, 0, 31)};
      CornerUV(in[i].corner, tex.size, v[i].u, v[i].v);
    }
    int b = 0;
    if (v[1].y > v[b].y) b = 1;
    if (v[2].y > v[b].y) b = 2;
    int top = v[1].y < v[0].y ? 1 : 0;
    if (v[2].y < v[0].y && v[2].y < v[1].y) top = 2;
    if (v[top].y == v[b].y || top == b) return false;
    const int mid = 3 - top - b;
    const RasterVertex &T = v[top], &M = v[mid], &B = v[b];
    mid_ = M;
    bottomVertex_ = B;
    // The middle vertex is on the left when the edge towards it is not steeper to the right than
    // the long edge (for a flat top: when it lies at or left of the top vertex).
    midLeft_ = static_cast<int64_t>(M.x - T.x) * (B.y - T.y) <= static_cast<int64_t>(B.x - T.x) * (M.y - T.y);
    longEdge_ = MakeEdge(T, B, midLeft_ ? 0 : kLeftBias);
    const bool flatTop = M.y == T.y;
    shortEdge_ = flatTop ? MakeEdge(M, B, midLeft_ ? kLeftBias : 0) : MakeEdge(T, M, midLeft_ ? kLeftBias : 0);
    upper_ = !flatTop;
    top_ = T.y;
    bottom_ = B.y;
    y_ = T.y;
    row_.texture.texels = tex.texels;
    row_.texture.mask = tex.size - 1;
    row_.texture.shift = tex.shift;
    return true;
  }
  using RowType = TriangleRow;
  int32_t Top() const { return top_; }
  int32_t Bottom() const { return bottom_; }
  int32_t MidY() const { return mid_.y; }
  bool MidLeft() const { return midLeft_; }
  const Edge& LongEdge() const { return longEdge_; }
  const Edge& ShortEdge() const { return shortEdge_; }
  // The texture's texels, mask and shift.
  const TexturedRow& Square() const { return row_.texture; }
  // True when the next row is the middle vertex's, where the short edge starts again.
  bool NextMeetsTheMiddle() const { return upper_ && y_ + 1 == mid_.y; }
  // On to the next row without stepping the edges (for a walk that steps its own copies).
  void SkipRow() { ++y_; }

  // The current row (y_), clipped to the columns of `clip`; `withEnd` also takes its right end.
  // It stays until the next call (the fields are written one by one and read one by one: a copy of
  // the whole would wait on the writes).
  const TriangleRow& Row(const ScreenRect& clip, bool withEnd) {
    const EdgeValue& l = midLeft_ ? shortEdge_.at : longEdge_.at;
    const EdgeValue& r = midLeft_ ? longEdge_.at : shortEdge_.at;
    TriangleRow& row = row_;
    const int32_t xl = l.x >> kFix, xr = r.x >> kFix;
    if (!ClipRow(xl, xr, withEnd, clip, row.from, row.to)) return row;
    const int32_t recip = RowReciprocal(xl, xr);
    TexturedRow& t = row.texture;
    t.du = static_cast<int32_t>((static_cast<int64_t>(r.u - l.u) * recip) >> kFix);
    t.dv = static_cast<int32_t>((static_cast<int64_t>(r.v - l.v) * recip) >> kFix);
    t.dl = static_cast<int32_t>((static_cast<int64_t>(r.light - l.light) * recip) >> kFix);
    const int32_t skip = row.from - xl;
    t.u = l.u + t.du * skip;
    t.v = l.v + t.dv * skip;
    t.light = l.light + t.dl * skip;
    return row;
  }
  // On to the next row.
  void Next() {
    ++y_;
    longEdge_.Advance();
    shortEdge_.Advance();
    // From the middle vertex's row on, the short edge runs from it to the bottom.
    if (upper_ && y_ == mid_.y) {
      shortEdge_ = MakeEdge(mid_, bottomVertex_, midLeft_ ? kLeftBias : 0);
      upper_ = false;
    }
  }

 private:
  // The left edge runs one pixel left of the true edge.
  static constexpr int32_t kLeftBias = -kOne;
  Edge longEdge_{}, shortEdge_{};
  RasterVertex mid_{}, bottomVertex_{};
  bool midLeft_ = false, upper_ = false;
  int32_t top_ = 0, bottom_ = 0, y_ = 0;
  TriangleRow row_;
};

// The grey row: every texel through the grey-scale table.
void DrawGreyRow(uint16_t* dst, int32_t n, const TexturedRow& r) {
  int32_t u = r.u, v = r.v, light = r.light;
  for (int32_t i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>((((v >> kFix) & r.mask) << r.shift) | ((u >> kFix) & r.mask));
    const uint16_t texel = GreyTable[LoadLE16(r.texels + 2 * at) & 0x7FFF];
    dst[i] = ShadeTexel(texel, light >> kFix);
    u += r.du;
    v += r.dv;
    light += r.dl;
  }
}

// The clip inside the current target, or an empty rectangle when nothing can be drawn.
ScreenRect DrawableClip(const LandTexture& tex, const DrawTarget& t, const ScreenRect& clipIn) {
  if (!tex.Valid() || !t.Valid()) return {};
  return IntersectRects(clipIn, t.bounds);
}

template <bool kGrey>
void RasterTriangle(const LandTexture& tex, const LandVertex (&in)[3], const ScreenRect& clipIn,
                    std::vector<RasterSpan>* spans) {
  const DrawTarget& t = CurrentDrawTarget();
  const ScreenRect clip = DrawableClip(tex, t, clipIn);
  if (clip.Empty()) return;
  TriangleWalk walk;
  if (!walk.Start(tex, in)) return;
  // Interpolation may step a little past the square's edges: the texel coordinates wrap around the
  // square, so every index lies inside the texture.
  for (int32_t y = walk.Top(); y <= walk.Bottom() && y < clip.bottom; ++y, walk.Next()) {
    if (y < clip.top) continue;
    const TriangleRow& row = walk.Row(clip, kGrey && y <= walk.MidY());
    if (row.Empty()) continue;
    if (spans) spans->push_back(RasterSpan{y, row.from, row.to});
    if constexpr (kGrey)
      DrawGreyRow(t.At(row.from, y), row.to - row.from, row.texture);
    else
      DrawTexturedRow(t.At(row.from, y), row.to - row.from, row.texture);
  }
}

// The rows drawn with the plain loops.
struct PlainRows {
  static void Row(uint16_t* dst, int32_t n, const TriangleRow& r) { DrawTexturedRowPlain(dst, n, r.texture); }
  static void Joined(uint16_t* dst, int32_t split, int32_t n, const TriangleRow& first, const TriangleRow& second,
                     int32_t secondStart) {
    DrawJoinedTexturedRowsPlain(dst, split, n, first.texture, second.texture, secondStart);
  }
};

// Draws the two rows of one screen row as drawing the first and then the second would: in one
// pass when they meet end to end or overlap at one end (the second wins where they overlap).
template <class Rows, class Row>
__attribute__((always_inline)) inline void DrawOneRow(const DrawTarget& t, int32_t y, const Row& r,
                                                      std::vector<RasterSpan>* spans) {
  if (spans) spans->push_back(RasterSpan{y, r.from, r.to});
  Rows::Row(t.At(r.from, y), r.to - r.from, r);
}

template <class Rows, class Row>
__attribute__((always_inline)) inline void DrawRowPair(const DrawTarget& t, int32_t y, const Row& a, const Row& b,
                                                       std::vector<RasterSpan>* spans) {
  if (a.Empty() || b.Empty()) {
    if (!a.Empty()) DrawOneRow<Rows>(t, y, a, spans);
    if (!b.Empty()) DrawOneRow<Rows>(t, y, b, spans);
    return;
  }
  if (b.from <= a.from && a.from <= b.to && b.to < a.to) {
    // The second on the left: the first goes on from the second's end.
    if (spans) spans->push_back(RasterSpan{y, b.from, a.to});
    Rows::Joined(t.At(b.from, y), b.to - b.from, a.to - b.from, b, a, a.from - b.from);
    return;
  }
  if (a.from < b.from && b.from <= a.to && a.to <= b.to) {
    // The second on the right: the first up to the second's start.
    if (spans) spans->push_back(RasterSpan{y, a.from, b.to});
    Rows::Joined(t.At(a.from, y), b.from - a.from, b.to - a.from, a, b, b.from - a.from);
    return;
  }
  DrawOneRow<Rows>(t, y, a, spans);
  DrawOneRow<Rows>(t, y, b, spans);
}

template <class Walk, class Rows>
__attribute__((always_inline)) inline void RasterPair(const LandTexture& tex, const LandVertex (&first)[3],
                                                      const LandVertex (&second)[3], const ScreenRect& clipIn,
                                                      std::vector<RasterSpan>* spans) {
  const DrawTarget& t = CurrentDrawTarget();
  const ScreenRect clip = DrawableClip(tex, t, clipIn);
  if (clip.Empty()) return;
  Walk walk[2];
  const bool on[2] = {walk[0].Start(tex, first), walk[1].Start(tex, second)};
  if (!on[0] && !on[1]) return;
  int32_t top = INT32_MAX, bottom = INT32_MIN;
  for (int i = 0; i < 2; ++i)
    if (on[i]) {
      top = std::min(top, walk[i].Top());
      bottom = std::max(bottom, walk[i].Bottom());
    }
  using Row = typename Walk::RowType;
  static const Row kNoRow{};
  for (int32_t y = top; y <= bottom && y < clip.bottom; ++y) {
    const Row* row[2] = {&kNoRow, &kNoRow};
    for (int i = 0; i < 2; ++i) {
      if (!on[i] || y < walk[i].Top() || y > walk[i].Bottom()) continue;
      if (y >= clip.top) row[i] = &walk[i].Row(clip, false);
      walk[i].Next();
    }
    if (y >= clip.top) DrawRowPair<Rows>(t, y, *row[0], *row[1], spans);
  }
}


#if defined(__x86_64__)
// A row of a triangle as TriangleWalkAvx2 gives it.
struct VectorRow {
  int32_t from = 0, to = 0;
  texturedrow::RowStart start{};
  const texturedrow::Square* square = nullptr;  // the texture
  bool Empty() const { return to <= from; }
};

// The rows of a triangle as TriangleWalk gives them, with each edge's values (x, u, v, light) and
// each row's steps four to a vector. The values stay within the square's coordinates and the 32
// rows of darkness, so a row's difference times a reciprocal (at most 4096) fits in 32 bits, as
// the plain walk's 64-bit product does.
class TriangleWalkAvx2 {
 public:
  using RowType = VectorRow;
  __attribute__((target("avx2"))) bool Start(const LandTexture& tex, const LandVertex (&in)[3]) {
    if (!walk_.Start(tex, in)) return false;
    longEdge_ = Load(walk_.LongEdge());
    shortEdge_ = Load(walk_.ShortEdge());
    longStep_ = LoadStep(walk_.LongEdge());
    shortStep_ = LoadStep(walk_.ShortEdge());
    square_ = texturedrow::Square(walk_.Square());
    row_.square = &square_;
    return true;
  }
  int32_t Top() const { return walk_.Top(); }
  int32_t Bottom() const { return walk_.Bottom(); }

  __attribute__((target("avx2"))) const VectorRow& Row(const ScreenRect& clip, bool withEnd) {
    const bool midLeft = walk_.MidLeft();
    const __m128i l = midLeft ? shortEdge_ : longEdge_, r = midLeft ? longEdge_ : shortEdge_;
    VectorRow& row = row_;
    const int32_t xl = _mm_cvtsi128_si32(l) >> kFix, xr = _mm_cvtsi128_si32(r) >> kFix;
    if (!ClipRow(xl, xr, withEnd, clip, row.from, row.to)) return row;
    const int32_t recip = RowReciprocal(xl, xr);
    const __m128i step = _mm_srai_epi32(_mm_mullo_epi32(_mm_sub_epi32(r, l), _mm_set1_epi32(recip)), kFix);
    row.start.step = step;
    row.start.at = _mm_add_epi32(l, _mm_mullo_epi32(step, _mm_set1_epi32(row.from - xl)));
    return row;
  }
  __attribute__((target("avx2"))) void Next() {
    longEdge_ = _mm_add_epi32(longEdge_, longStep_);
    shortEdge_ = _mm_add_epi32(shortEdge_, shortStep_);
    if (walk_.NextMeetsTheMiddle()) {
      walk_.Next();
      shortEdge_ = Load(walk_.ShortEdge());
      shortStep_ = LoadStep(walk_.ShortEdge());
    } else {
      walk_.SkipRow();
    }
  }

 private:
  __attribute__((target("avx2"))) static __m128i Load(const Edge& e) {
    return _mm_setr_epi32(e.at.x, e.at.u, e.at.v, e.at.light);
  }
  __attribute__((target("avx2"))) static __m128i LoadStep(const Edge& e) {
    return _mm_setr_epi32(e.step.x, e.step.u, e.step.v, e.step.light);
  }
  TriangleWalk walk_;  // the vertices, and the short edge from the middle vertex down
  __m128i longEdge_, shortEdge_, longStep_, shortStep_;
  texturedrow::Square square_;
  VectorRow row_;
};

// The rows eight pixels a step, inlined into the pass (flattened) below.
struct Avx2Rows {
  __attribute__((target("avx2"))) static void Row(uint16_t* dst, int32_t n, const VectorRow& r) {
    texturedrow::DrawRow(dst, n, *r.square, r.start);
  }
  __attribute__((target("avx2"))) static void Joined(uint16_t* dst, int32_t split, int32_t n, const VectorRow& first,
                                                     const VectorRow& second, int32_t secondStart) {
    texturedrow::DrawJoinedRows(dst, split, n, *first.square, first.start, second.start, secondStart);
  }
};

__attribute__((target("avx2"), flatten)) void RasterPairAvx2(const LandTexture& tex, const LandVertex (&first)[3],
                                                             const LandVertex (&second)[3], const ScreenRect& clip,
                                                             std::vector<RasterSpan>* spans) {
  RasterPair<TriangleWalkAvx2, Avx2Rows>(tex, first, second, clip, spans);
}
#endif

using PairFunction = void (*)(const LandTexture&, const LandVertex (&)[3], const LandVertex (&)[3], const ScreenRect&,
                              std::vector<RasterSpan>*);

PairFunction PickPair() {
#if defined(__x86_64__)
  if (TexturedRowsUseAvx2()) return &RasterPairAvx2;
#endif
  return &RasterTexturedTrianglePairPlain;
}

}  // namespace

const LandRowTables& LandRows() { return kLandRows; }

void DrawLandTile(uint32_t artId, int32_t x, int32_t y, const ScreenRect& clip) { DrawDiamond<false>(artId, x, y, clip); }
void DrawLandTileGrey(uint32_t artId, int32_t x, int32_t y, const ScreenRect& clip) {
  DrawDiamond<true>(artId, x, y, clip);
}

LandTexture ReadLandTexture(const DataEntry& e) {
  if (!e.Present()) return {};
  int32_t size = e.extra == 0 ? 64 : e.extra == 1 ? 128 : 0;
  // Any other extra word: the entry's length tells its size when it is one of the two squares.
  if (size == 0) size = e.size == 2 * 64 * 64 ? 64 : e.size == 2 * 128 * 128 ? 128 : 0;
  if (size == 0) {
    ReportBadRecord("texture", "not a 64 or 128 square", "not drawn");
    return {};
  }
  if (e.size < 2 * static_cast<size_t>(size) * static_cast<size_t>(size)) {
    ReportBadRecord("texture", "shorter than its square", "not drawn");
    return {};
  }
  return LandTexture{e.data, size, size == 64 ? 6 : 7};
}

LandTexture GetLandTexture(uint32_t id) { return ReadLandTexture(LookupDataEntry(kTextureIndexFile, kTextureDataFile, id)); }

void RasterTexturedTriangle(const LandTexture& tex, const LandVertex (&v)[3], const ScreenRect& clip,
                            std::vector<RasterSpan>* spans) {
  RasterTriangle<false>(tex, v, clip, spans);
}
void RasterTexturedTriangleGrey(const LandTexture& tex, const LandVertex (&v)[3], const ScreenRect& clip) {
  RasterTriangle<true>(tex, v, clip, nullptr);
}

void RasterTexturedTrianglePairPlain(const LandTexture& tex, const LandVertex (&first)[3],
                                     const LandVertex (&second)[3], const ScreenRect& clip,
                                     std::vector<RasterSpan>* spans) {
  RasterPair<TriangleWalk, PlainRows>(tex, first, second, clip, spans);
}

void RasterTexturedTrianglePair(const LandTexture& tex, const LandVertex (&first)[3], const LandVertex (&second)[3],
                                const ScreenRect& clip, std::vector<RasterSpan>* spans) {
  static const PairFunction raster = PickPair();
  raster(tex, first, second, clip, spans);
}
