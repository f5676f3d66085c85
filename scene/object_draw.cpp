/*
 * Sizes and paints the objects that show item art. CalcObjectBox puts an object's box in world
 * pixels, and DrawWorldObject subtracts the view origin from that box, so the box must be current
 * before a draw. ObjectSpanFlags boils tile flags, hue and highlight down to a small word, and
 * ObjectSpanFor turns the word into a span function. The hue itself travels apart, through the
 * global CurrentHueIndex set just before the pixels are drawn. The translucent draws change the
 * shared tile data for a moment, so the normal path picks a blended span.
 */
#include "scene/object_draw.h"

#include "core/config.h"
#include "render/art.h"
#include "scene/circle_trans.h"
#include "scene/draw_item_drawing.h"
#include "scene/land_draw.h"
#include "scene/world_draw_hooks.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/obj.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

// The second copy of a doubled stack lies this far right and down.
constexpr int32_t kStackShift = 5;

bool IsHighlighted(const CObj& o) {
  if (WorldDraw().hoveredItem() == &o) return true;
  // Only dynamic objects have a serial, so this test must come before the cast below.
  if (!o.IsDynamic()) return false;
  const CPlayerMobile* p = ThePlayer();
  return p && static_cast<const CDynamicObj&>(o).serial == p->hoverSerial;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

SpanFunc ObjectSpanFor(uint32_t f) {
  // Whole values are matched, not single bits: 0x40000 alone (partial hue with no hue set) falls
  // to the default and is copied plainly.
  switch (f) {
    case 0x2:
    case 0x20002: return &SpanHue;
    case 0x8:
    case 0x40008: return &SpanBlend75;
    case 0xA: return &SpanHueBlend75;
    case 0x20008:
    case 0x60008: return &SpanBlend25;
    case 0x40002:
    case 0x60002: return &SpanPartialHue;
    case 0x4000A: return &SpanPartialHueBlend75;
    case 0x10: return &SpanCensorBlood;
    default: return &SpanCopy;
  }
}

uint32_t ObjectSpanFlags(uint32_t tileFlags, uint16_t hue, bool highlighted, bool grey, bool bloodCensored) {
  // Grey drops the tile bits, so the grey hue covers the whole image: tile flag 0x40000 with hue
  // 33 gives 0x40002 (partial hue), but in grey it gives 0x2 (full hue).
  uint32_t f = grey ? 0 : tileFlags & kSpanFlagTileMask;
  if (hue != 0 || highlighted) f |= kSpanFlagHue;
  // Assigned, not or-ed: censored blood replaces the tile bits and the highlight. Blood art with a
  // hue of its own keeps its normal flags.
  if (hue == 0 && bloodCensored) f = kSpanFlagBlood;
  return f;
}

bool IsUndrawnGraphic(int g) { return g == 1 || (g >= 8600 && g <= 8610); }

const ArtImage* ObjectArtImage(const CObj& o) {
  if (Config().censorFlesh && IsFleshArt(o.ArtId())) return LookupArtImage(kCensoredFleshArt);
  return o.GetArtImage();
}

void CalcObjectBox(CObj& self) {
  const ArtImage* art = ObjectArtImage(self);
  if (!art) {
    // The land diamond of art 0 is drawn in the box: the cell's own diamond, 22 left of the column.
    const int32_t top = self.isoY * 22 - self.z * 4, left = self.isoX * 22 - 22;
    self.box = ScreenRect{left, top, left + 44, top + 44};
    return;
  }
  const bool doubled = self.IsDrawnDoubled();
  // Art stands on its bottom edge and each z step lifts it 4 pixels. With isoX 10, isoY 20, z 5
  // and 30 x 40 art, the bottom is 440 - 20 + 43 = 463, the top 423, the left 220 - 15 = 205 and
  // the right 235.
  const int32_t bottom = self.isoY * 22 - self.z * 4 + 43;
  const int32_t width = art->width + (doubled ? kStackShift : 0);
  self.box.bottom = bottom;
  self.box.top = bottom - art->height - (doubled ? kStackShift : 0);
  self.box.left = self.isoX * 22 - (width >> 1);
  self.box.right = self.box.left + width;
}

void DrawWorldObject(CObj& self, const ScreenRect& clip) {
  const int g = self.drawGraphic;
  if (IsUndrawnGraphic(g)) return;
  const bool hidden = self.IsDynamic() && (static_cast<const CDynamicObj*>(&self)->statusFlags & 0x80);
  const bool grey = hidden || PlayerIsGhost();
  // The same index as in WithTranslucentTile, which is how its temporary flag reaches this draw.
  const uint32_t tileFlags = ItemTileFlags(self.drawGraphic + self.graphicOffset);
  if (tileFlags & kNeverDrawnTileFlag) return;
  const int32_t x = self.box.left - DrawViewX(), y = self.box.top - DrawViewY();
  // Art lookups answer the latest entry only: the image is fetched after every other lookup here.
  const ArtImage* art = ObjectArtImage(self);
  if (!art) {
    if (grey)
      DrawLandTileGrey(0, x, y, clip);
    else
      DrawLandTile(0, x, y, clip);
    return;
  }
  uint16_t hueNumber = NormalizeHue(self.drawHue);
  // Tested before grey replaces the number, so such an object stays undrawn for ghosts too.
  if (hueNumber > 60000) return;
  if (grey) hueNumber = kGreyHue;
  const bool highlighted = IsHighlighted(self);
  // The index is the hue number less one. Hue 0 gives -1, but then the flags lack the hue bit and
  // no hue span is chosen.
  CurrentHueIndex = highlighted ? kHighlightHue - 1 : static_cast<int32_t>(hueNumber) - 1;
  const SpanFunc span = ObjectSpanFor(
      ObjectSpanFlags(tileFlags, hueNumber, highlighted, grey, Config().censorBlood && IsBloodArt(self.ArtId())));
  const bool doubled = self.IsDrawnDoubled();
  // Art drawn with SpanBlend25 is already faded, so the circle leaves it alone.
  if (Config().useCircleTrans && span != &SpanBlend25 && IsInCircleTrans(&self)) {
    DrawArtThroughCircle(span, *art, clip, x, y);
    if (doubled) DrawArtThroughCircle(span, *art, clip, x + kStackShift, y + kStackShift);
    return;
  }
  // The unclipped draw is kept for a single image lying wholly inside the clip; a doubled stack
  // takes the clipped path even when it fits.
  const ScreenRect onScreen{x, y, x + self.box.Width(), y + self.box.Height()};
  if (doubled || !Inside(onScreen, clip)) {
    DrawArtClipped(span, *art, clip, x, y);
    if (doubled) DrawArtClipped(span, *art, clip, x + kStackShift, y + kStackShift);
  } else {
    DrawArt(span, *art, x, y);
  }
}

namespace {
// Runs a draw with tile flag 0x8 set on the tile data entry of the object's drawn art.
template <class Draw>
void WithTranslucentTile(const CObj& o, Draw&& draw) {
  ItemTileData* entry = MutableItemTile(o.drawGraphic + o.graphicOffset);
  const uint32_t saved = entry ? entry->flags : 0;
  // The entry is shared by every object with this art, so the flag must last only for this draw.
  // Unhued foliage art (0x20000) becomes 0x20008 and gets SpanBlend25.
  if (entry) entry->flags |= kSpanFlagTranslucent;
  draw();
  // The whole word is put back instead of clearing the bit, so art that was translucent before
  // stays so.
  if (entry) entry->flags = saved;
}
}  // namespace

void DrawObjectTranslucent(CObj& o, const ScreenRect& clip) {
  WithTranslucentTile(o, [&] { o.Draw(clip); });
}

// Ghost statics are always translucent.
void DrawGhostObject(CPreviewObj& self, const ScreenRect& clip) {
  WithTranslucentTile(self, [&] { DrawWorldObject(self, clip); });
}

void DrawSeeThroughFoliage(CDrawItem& item, const ScreenRect& clip) {
  if (item.IsWorldObject()) DrawObjectTranslucent(static_cast<CObj&>(item), clip);
}
