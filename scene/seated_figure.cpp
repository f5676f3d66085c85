/*
 * Builds, places, paints and hit-tests human figures sitting on chairs. IsSeatedOnChair must run
 * first for the same mobile: it stores the chair in the one shared SeatedFigure, and the facing,
 * box, draw and pixel functions read it from there. ComposeSeated then paints the upright body and
 * its clothes into the shared image, where 0 means transparent. DrawSeated and SeatedPixelUnder
 * read that image through the same remap tables, so a click meets the pixels that were drawn. The
 * box is worked out separately from the upright frames plus a margin.
 */
#include "scene/seated_figure.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "core/le_bytes.h"
#include "render/anim_frames.h"
#include "render/draw_target.h"
#include "render/hue_table.h"
#include "render/spans.h"
#include "scene/draw_item_drawing.h"
#include "scene/figure_box.h"
#include "scene/figure_rules.h"
#include "scene/object_draw.h"
#include "scene/world_draw_hooks.h"
#include "world/body_types.h"
#include "world/def_tables.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

constexpr int kImagePixels = kSeatImageWidth * kSeatImageHeight;
constexpr int kAnchorColumn = 32;
constexpr int kAnchorRow = 80;
// A player with this body graphic sees hidden mobiles, so their seated figures get a box and are
// drawn.
constexpr int kSeeHiddenBody = 987;

// Graphics that share one mask, offset pair and back width. BuildChairTable spreads a group into
// one ChairRow per graphic.
struct ChairGroup {
  uint8_t mask;
  int8_t offset24, offset06;
  uint8_t back;
  std::initializer_list<uint16_t> graphics;
};

std::vector<ChairRow> BuildChairTable() {
  // The masks add up the facing bits: 5 is facings 0 and 4, 10 is facings 2 and 6, 15 is all four.
  // 26 and 21 are 10 and 5 with the standing-only bit 0x10 added.
  const ChairGroup groups[] = {
      {4, 6, 6, 0, {2862, 2961, 2962}},
      {2, 6, 6, 0, {2863, 2963, 2964}},
      {2, 0, 0, 0, {2894, 2898, 2867, 5415}},
      {4, 0, 0, 0, {2895, 2899, 2866}},
      {2, 4, 4, 0, {2902, 4633}},
      {4, 4, 4, 0, {2903, 4632}},
      {2, 8, 8, 0, {2906}},
      {4, 8, 8, 0, {2907}},
      {1, 0, 0, 1, {2896, 2900}},
      {8, 0, 0, 1, {2897, 2901}},
      {8, 0, 8, 1, {2904, 2909}},
      {1, 0, 8, 1, {2905, 2908}},
      {1, 0, 8, 3, {4634}},
      {8, 0, 8, 3, {4635}},
      {5, 2, 2, 0, {1113, 1115, 2861, 15871}},
      {10, 2, 2, 0, {1114, 1116, 2860, 15872}},
      {10, 3, 14, 0, {2911, 2912, 2913}},
      {10, 3, 10, 0, {2914, 2915, 2916, 7623, 7624, 7625, 7629, 7630, 7631, 7634}},
      {5, 3, 10, 0, {2917, 2918, 2919, 2920, 2921, 2922, 7626, 7627, 7628, 7632, 7633}},
      {15, 2, 7, 0, {4604}},
      {15, -4, -4, 0, {2602}},
      {15, -8, -8, 0, {2603}},
      {26, 2, 8, 0, {3315, 3316}},
      {21, 2, 8, 0, {3318, 3319}},
      {31, 0, 0, 0, {6001, 6006, 6009}},
  };
  std::vector<ChairRow> rows;
  // The graphics lists live only as long as this local array, so their values are copied into rows
  // before returning.
  for (const ChairGroup& g : groups)
    for (uint16_t graphic : g.graphics) rows.push_back(ChairRow{graphic, g.mask, g.offset24, g.offset06, g.back});
  return rows;
}

using RemapTable = std::array<int32_t, kImagePixels>;

int32_t SourceIndex(int r, int c) {
  // Rows above the image all read the top-left pixel, which fills the space left when a figure is
  // lowered. Other overruns are clamped to the nearest edge, so the index stays inside the image.
  if (r < 0) return 0;
  return std::min(r, kSeatImageHeight - 1) * kSeatImageWidth + std::clamp(c, 0, kSeatImageWidth - 1);
}

// Facings 0 and 6 lower the whole figure by 26 rows (and move it 3 columns); facings 2 and 4 lower
// the upper body by 12 rows, the legs by 8 rows and 8 columns sideways, with a 16-row band between.
std::array<RemapTable, 4> BuildSeatRemapTables() {
  std::array<RemapTable, 4> t{};
  for (int i = 0; i < kSeatImageHeight; ++i)
    for (int k = 0; k < kSeatImageWidth; ++k) {
      const int at = i * kSeatImageWidth + k;
      // Tables map a shown pixel back to its source, so reading from 26 rows higher moves the
      // figure down. In table 0, row 80, column 32 reads row 54, column 29: 54 * 64 + 29 = 3485.
      // Table 3 shifts the other way sideways.
      t[0][at] = SourceIndex(i - 26, k - 3);
      t[3][at] = SourceIndex(i - 26, k + 3);
      for (int side = 0; side < 2; ++side) {
        // Facings 2 and 4 share the same bend with opposite sideways signs.
        const int sign = side == 0 ? -1 : 1;
        int32_t& e = t[1 + side][at];
        if (i < 56) {
          e = SourceIndex(i - 12, k);
        } else if (i < 72) {
          // The band joins the two halves without a jump. The sideways shift grows from 0 to 7 and
          // the source row gains one for every 4 rows, so 19 source rows fit into 16. In table 1,
          // row 64, column 32 has n = 8 and reads row 54, column 28.
          const int n = i - 56;
          e = SourceIndex(i - 12 + n / 4, k + sign * (n / 2));
        } else {
          e = SourceIndex(i - 8, k + sign * 8);
        }
      }
    }
  return t;
}

struct SeatedFigure {
  const ChairRow* chair = nullptr;
  // Borrowed from the draw grid, so it holds only while that item stays there; hence the search is
  // repeated before each use.
  const CDrawItem* chairItem = nullptr;
  uint16_t image[kImagePixels] = {};
  int32_t left = 0, top = 0;  // the image's place on the screen, the chair offset included
  int facing = 0;
  bool mirrored = false;
};
SeatedFigure& Seat() {
  static SeatedFigure s;
  return s;
}
const std::array<RemapTable, 4>& Remaps() {
  static const std::array<RemapTable, 4> t = BuildSeatRemapTables();
  return t;
}

bool FacingAllowed(int facing, uint8_t mask) {
  // A mask has bits for even facings only, so odd facings are refused on every chair.
  switch (facing & 7) {
    case 0: return mask & 0x1;
    case 2: return mask & 0x2;
    case 4: return mask & 0x4;
    case 6: return mask & 0x8;
    default: return false;
  }
}

// The seated pose's frame of an animation body: frame 0 of entry direction + 175 * B - 34980 (facings
// 2 and 4) or - 34875 (facings 0 and 6), B the body after "body.def".
FigureFrame SeatedFrame(int animBody, int facing) {
  const int32_t b = DefTableSet::Alias(DefKind::Body, animBody);
  // For B = 400 facing 2 gives 70000 - 34980 = 35020 and facing 0 gives 35125, each plus the
  // stored direction.
  const int32_t entry = StoredAnimDirection(facing) + 175 * b - (facing == 0 || facing == 6 ? 34875 : 34980);
  // Low bodies give a negative entry (B = 199 in facing 2 starts from -155). It must be caught
  // before the unsigned cast, which would turn it into a huge index.
  if (entry < 0) return {};
  return LookUpFrame(AnimPick{static_cast<uint32_t>(entry), 0});
}

// Colour of a pixel composed with a hue word: a partial hue colours grey pixels only; any other hue
// colours every pixel by its red channel. A hue outside the table draws as no hue.
uint16_t SeatedColour(uint16_t v, uint16_t hueWord) {
  // A word holding only flag bits counts as no hue.
  if ((hueWord & kHueWordNumberMask) == 0) return v;
  if (hueWord & kHueWordPartial) {
    const uint16_t* h = HueColors((hueWord & kHueWordNumberMask) - 1);
    return h && IsGreyPixel(v) ? HueOf(h, v) : v;
  }
  // The whole word picks the entry; one past the table (bit 0x4000 set, say) reads entry 0.
  const int32_t index = static_cast<int32_t>(hueWord) - 1;
  const uint16_t* h = HueColors(index >= kHueCount ? 0 : index);
  return h ? HueOf(h, v) : v;
}

// Writes a frame's runs into the image with the frame's anchor at column 32, row 80.
void ComposeSeatedFrame(uint16_t hueWord, const uint8_t* palette, const AnimFrame& frame, bool mirrored) {
  uint16_t* image = Seat().image;
  AnimRunReader runs(frame);
  AnimRun run;
  while (runs.Next(run)) {
    // Run rows count from the anchor, so -80 to 47 fit the image. Stopping here relies on runs
    // arriving in order of rising y; rows above the image are merely skipped.
    if (run.y > kSeatImageHeight - 1 - kAnchorRow) break;
    if (run.y < -kAnchorRow) continue;
    uint16_t* row = image + (run.y + kAnchorRow) * kSeatImageWidth;
    // A mirrored run is laid out from its far end and its pixels are read backwards. With x = 4
    // and count 3 the plain run fills columns 36 to 38 and the mirrored one columns 25 to 27.
    const int32_t first = mirrored ? kAnchorColumn - run.x - run.count : kAnchorColumn + run.x;
    for (int32_t j = 0; j < run.count; ++j) {
      const int32_t column = first + j;
      if (column < 0) continue;
      if (column >= kSeatImageWidth) break;
      const uint8_t index = run.pixels[mirrored ? run.count - 1 - j : j];
      row[column] = SeatedColour(LoadLE16(palette + 2 * index), hueWord);
    }
  }
}

// The seated figure's base point: the anchor of the figure tables.
void SeatedBase(const CMobile& m, int32_t& x, int32_t& foot, int32_t& y) { m.FigureAnchor(x, foot, y); }

// Composes the figure of a seated mobile into the image; false when nothing is to be drawn.
bool ComposeSeated(const CMobile& m) {
  SeatedFigure& s = Seat();
  const bool player = m.IsPlayer();
  // The chair decides the facing, not the mobile. Frames, mirroring, layer order, offset and remap
  // table all follow this value.
  const int facing = NearestChairFacing(m.direction & 7);
  s.facing = facing;
  s.mirrored = IsMirroredFacing(facing);
  const bool hidden = m.statusFlags & 0x80;
  const CPlayerMobile* me = ThePlayer();
  // The player's own hidden figure is still composed, so that the player can see it.
  if (hidden && !player && !(me && me->graphic == kSeeHiddenBody)) return false;
  // IsSeatedOnChair turns away mobiles for which IsAltHumanBody holds, so for a figure it accepted
  // this is true when it holds for the player.
  const bool otherKind = !player && me && me->IsAltHumanBody() != m.IsAltHumanBody();

  // Hidden figures are grey; another mobile may be highlighted, marked or paged; the player's own
  // figure keeps its hues.
  const int32_t fixed = hidden ? kGreyHue : player ? kNoFixedHue : MobileFixedHue(m);
  // A fixed hue beats the body's own hue, and the grey of the next line beats both.
  uint16_t hue = fixed != kNoFixedHue ? static_cast<uint16_t>(fixed) : BaseHue(DefKind::Body, m.graphic, m.hue);
  if (otherKind) hue = kGreyHue;

  int32_t ax = 0, foot = 0, ay = 0;
  SeatedBase(m, ax, foot, ay);
  const int offset = facing == 0 || facing == 6 ? s.chair->offset06 : s.chair->offset24;
  // Places the anchor pixel on the figure's base point. With ax 500 and view origin 300, left is
  // 168, so column 32 falls on screen column 200. A positive chair offset moves the figure down.
  s.left = ax - kAnchorColumn - DrawViewX();
  s.top = ay - kAnchorRow - DrawViewY() + offset;
  // The image still holds the last figure composed, which would show through wherever this one has
  // no pixels.
  std::fill(std::begin(s.image), std::end(s.image), uint16_t{0});
  FigureFrame body = SeatedFrame(m.graphic, facing);
  if (!body.Found()) return false;
  ComposeSeatedFrame(hue, body.entry.Palette(), body.frame, s.mirrored);

  const CDynamicObj* robe = m.Equipment(22);
  const bool covering = robe && robe->graphic == 8270;
  const uint8_t* order = EquipmentLayerOrder(facing);
  // Each frame overwrites the ones before it, so this order decides which garment lies on top.
  for (int pos = 1; pos < kLayerOrderLength; ++pos) {
    const int layer = order[pos];
    if (layer == kNeverDrawnLayer) continue;
    const CDynamicObj* item = m.Equipment(layer);
    if (!item || IsLayerHidden(layer, m.equipment) || (covering && HasTileLayer11Or16(item))) continue;
    int anim = ItemAnimationId(item->drawGraphic);
    if (!IsWornAnimId(anim)) continue;
    if (m.graphic == 401 && anim == 538) anim = 986;
    uint16_t itemHue = fixed != kNoFixedHue ? static_cast<uint16_t>(fixed) : item->drawHue;
    // Partial hue is added only to the item's own hue; a fixed hue colours the whole item. An item
    // with hue 0 then holds just the flag, which SeatedColour treats as unhued.
    if (fixed == kNoFixedHue && (ItemTileFlags(item->drawGraphic) & TileFlag::PartialHue)) itemHue |= kHueWordPartial;
    if (otherKind) itemHue = kGreyHue;
    FigureFrame f = SeatedFrame(anim, facing);
    // An item without a seated frame is left out and the rest of the figure still shows.
    if (f.Found()) ComposeSeatedFrame(itemHue, f.entry.Palette(), f.frame, s.mirrored);
  }
  return true;
}

}  // namespace

const ChairRow* FindChairRow(int graphic) {
  // Built on the first call and never changed afterwards, so returned row pointers stay valid for
  // the rest of the run.
  static const std::vector<ChairRow> table = BuildChairTable();
  for (const ChairRow& r : table)
    if (r.graphic == graphic) return &r;
  return nullptr;
}

int32_t SeatRemapIndex(int table, int row, int column) {
  // Row and column are not checked here, so callers must keep them within 128 rows and 64 columns.
  return Remaps()[static_cast<size_t>(table & 3)][static_cast<size_t>(row * kSeatImageWidth + column)];
}

bool IsSeatedOnChair(const CMobile& m) {
  SeatedFigure& s = Seat();
  // Cleared first, so a failed search leaves no chair from an earlier mobile and the seated draw
  // and pixel test do nothing.
  s.chair = nullptr;
  s.chairItem = nullptr;
  if (!IsHumanBody(m.drawGraphic) || !m.inList || m.graphic < 400 || m.graphic > 999 || m.IsAltHumanBody()) return false;
  // A figure in mid-step or on a mount does not sit. The player also stops sitting once its walk
  // has a length above 0, even while stepFrames is 0.
  if (m.stepFrames != 0 || m.Equipment(kMountLayer)) return false;
  if (m.IsPlayer() && PlayerWalk().length > 0) return false;
  for (const CDrawItem* n = GetDrawCellHead(m.locX, m.locY); n; n = n->nextDraw) {
    // The chair must share the mobile's map position and be within one z step: a mobile at z 10
    // accepts 9 to 11. The first fitting chair in the cell list wins.
    if (n->locX != m.locX || n->locY != m.locY || std::abs(n->z - m.z) > 1) continue;
    if (!n->IsWorldObject() || n->IsMobile()) continue;
    const ChairRow* row = FindChairRow(static_cast<const CObj*>(n)->graphic);
    if (!row || row->facingMask == 0) continue;
    if ((row->facingMask & 0x10) && !m.standing) continue;
    s.chair = row;
    s.chairItem = n;
    return true;
  }
  return false;
}

int NearestChairFacing(int f) {
  const ChairRow* chair = Seat().chair;
  const uint8_t mask = chair ? chair->facingMask : 0;
  // Tries go outwards from the wanted facing, with +1 before -1. Facing 3 on a chair for 2 and 4
  // becomes 4.
  static const int kTries[7] = {0, 1, -1, 2, -2, 3, -3};
  for (int d : kTries)
    if (FacingAllowed((f + d) & 7, mask)) return (f + d) & 7;
  // Only the opposite facing is untried by now. Facing 0 on a chair that allows just 4 ends here
  // and gets 4; so does a call with no chair remembered.
  return (f + 4) & 7;
}

void CalcSeatedScreenRect(CMobile& m) {
  const int facing = NearestChairFacing(m.direction & 7);
  const bool mirrored = IsMirroredFacing(facing);
  int32_t bx = 0, foot = 0, by = 0;
  SeatedBase(m, bx, foot, by);
  m.footY = foot;
  m.cellShift = 0;
  const ScreenRect point{bx, by, bx, by};
  const CPlayerMobile* me = ThePlayer();
  // Another hidden mobile is not drawn and gets no box; the hidden player is drawn (grey), so it
  // keeps the box its drawing covers.
  if ((m.statusFlags & 0x80) && !m.IsPlayer() && !(me && me->graphic == kSeeHiddenBody)) {
    // An empty box at the base point, so the hidden figure takes up no space.
    m.box = point;
    return;
  }
  FigureFrame body = SeatedFrame(m.graphic, facing);
  // An entry out of range leaves the previous box as it was, while a missing frame shrinks it to a
  // point.
  if (body.find == FrameFind::OutOfRange) return;
  if (!body.Found()) {
    m.box = point;
    return;
  }
  const AnimFrame& f = body.frame;
  // Mirroring measures the centre from the other side: with width 40 and centerX 15 the left edge
  // is bx - 15 plain and bx - 25 mirrored.
  m.box.left = bx - (mirrored ? f.width - f.centerX : f.centerX);
  m.box.right = m.box.left + f.width;
  m.box.top = by - f.centerY - f.height;
  m.box.bottom = by - f.centerY;
  // A box is a union, so plain layer order will do here. Layers that the drawing hides are counted
  // too.
  for (int layer = 1; layer <= kMountLayer; ++layer) {
    if (layer == kNeverDrawnLayer) continue;
    const CDynamicObj* item = m.Equipment(layer);
    if (!item) continue;
    const int anim = ItemAnimationId(item->drawGraphic);
    if (!IsWornAnimId(anim)) continue;
    FigureFrame worn = SeatedFrame(anim, facing);
    if (worn.Found()) GrowBoxByFrame(m.box, worn.frame, mirrored, bx, by, false);
  }
  // The frames were measured upright, but the remap lowers the figure by up to 26 rows and moves
  // parts of it sideways, so the margin is widest below.
  m.box.left -= 16;
  m.box.top -= 16;
  m.box.right += 16;
  m.box.bottom += 32;
  GrowBoxForAttachedEffects(m);
}

void DrawSeated(CMobile& m, const ScreenRect& clipIn) {
  if (!Seat().chair || !ComposeSeated(m)) return;
  const SeatedFigure& s = Seat();
  const DrawTarget& t = CurrentDrawTarget();
  if (!t.Valid()) return;
  // Pixels are written straight into the target's memory, so the clip must also be cut to the
  // target's bounds.
  const ScreenRect clip = IntersectRects(clipIn, t.bounds);
  // Facings 0, 2, 4 and 6 pick tables 0 to 3; a remembered chair allows only even facings.
  const RemapTable& remap = Remaps()[static_cast<size_t>(s.facing / 2)];
  // Limits are in image rows: with top at -10 and the clip starting at 0, drawing starts at row
  // 10. A figure outside the clip gives an empty range.
  const int32_t rowFrom = std::max(0, clip.top - s.top), rowTo = std::min(kSeatImageHeight, clip.bottom - s.top);
  const int32_t colFrom = std::max(0, clip.left - s.left), colTo = std::min(kSeatImageWidth, clip.right - s.left);
  for (int32_t i = rowFrom; i < rowTo; ++i) {
    uint16_t* dst = t.At(s.left + colFrom, s.top + i);
    for (int32_t k = colFrom; k < colTo; ++k, ++dst) {
      const uint16_t p = s.image[remap[static_cast<size_t>(i * kSeatImageWidth + k)]];
      if (p) *dst = p;
    }
  }
  // The back of the chair in front of figures facing 0 and 6.
  if ((s.facing == 0 || s.facing == 6) && s.chair->backWidth != 0 && s.chairItem) {
    CDrawItem* chair = const_cast<CDrawItem*>(s.chairItem);
    const int32_t half = (chair->box.right - chair->box.left) / 2;
    // The chair is drawn a second time through a clip cut near its centre line. For a box from 100
    // to 144, back width 1 and view origin 0, facing 6 keeps what lies right of 121 and facing 0
    // what lies left of 123.
    ScreenRect back = clipIn;
    if (s.facing == 6)
      back.left = std::max(back.left, chair->box.left + half - s.chair->backWidth - DrawViewX());
    else
      back.right = std::min(back.right, chair->box.right - half + s.chair->backWidth - DrawViewX());
    if (!back.Empty()) chair->Draw(back);
  }
  // Effects come last, so they lie over both the figure and the chair back.
  DrawAttachedEffects(m, clipIn);
}

uint16_t SeatedPixelUnder(CMobile& m, int32_t x, int32_t y) {
  if (!Seat().chair || !ComposeSeated(m)) return 0;
  const SeatedFigure& s = Seat();
  // The stored corner is in screen pixels, so the view origin is taken off the world point before
  // comparing.
  const int32_t col = x - DrawViewX() - s.left, row = y - DrawViewY() - s.top;
  // Must come before the remap lookup, which does no range check.
  if (col < 0 || row < 0 || col >= kSeatImageWidth || row >= kSeatImageHeight) return 0;
  return s.image[static_cast<size_t>(SeatRemapIndex(s.facing / 2, row, col))];
}

int SeatedFigurePixelAt(CMobile& mobile, int x, int y) {
  // The chair search has to run first, since SeatedPixelUnder depends on the chair it stores.
  return IsSeatedOnChair(mobile) ? SeatedPixelUnder(mobile, x, y) : 0;
}

void seated_figure::ResetForTests() {
  Seat().chair = nullptr;
  Seat().chairItem = nullptr;
  std::fill(std::begin(Seat().image), std::end(Seat().image), uint16_t{0});
}
