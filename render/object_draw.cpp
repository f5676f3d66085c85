/*
 * Places world objects and draws their art with the span function that suits their tile flags, hue
 * and state. CalcScreenRect sets the box in world pixels, and Draw subtracts the view origin from
 * it, so the box must be up to date before drawing. Draw sets the shared CurrentHueIndex before
 * any span runs. The translucent variants change the shared tile data around one ordinary Draw.
 */
#include "render/object_draw.h"

#include "core/config.h"
#include "render/art.h"
#include "render/circle_trans.h"
#include "render/draw_grid.h"
#include "render/land_draw.h"
#include "render/world_draw_hooks.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/obj.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

// The second copy of a doubled stack lies this far right and down.
constexpr int32_t kStackShift = 5;

// An item matches by address, or a dynamic object by the serial in the player's hoverSerial;
// without a player only the address counts.
bool IsHighlighted(const CObj& o) {
  if (WorldDraw().hoveredItem() == &o) return true;
  if (!o.IsDynamic()) return false;
  const CPlayerMobile* p = ThePlayer();
  return p && static_cast<const CDynamicObj&>(o).serial == p->hoverSerial;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

// The whole value is matched, not single bits: 0x2 and 0x8 together give 0xA, the hued blend,
// while a combination not listed is copied plain.
SpanFunc ObjectSpanFor(uint32_t f) {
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
  uint32_t f = grey ? 0 : tileFlags & kSpanFlagTileMask;
  if (hue != 0 || highlighted) f |= kSpanFlagHue;
  // Assigned, not added: the tile flags and a highlight's hue flag are dropped. An object with a
  // hue of its own keeps its normal flags.
  if (hue == 0 && bloodCensored) f = kSpanFlagBlood;
  return f;
}

bool IsUndrawnGraphic(int g) { return g == 1 || (g >= 8600 && g <= 8610); }

// Both the box and the drawing take their art from here, so the measured size belongs to the
// picture that is drawn.
const ArtImage* ObjectArtImage(const CObj& o) {
  if (Config().censorFlesh && IsFleshArt(o.ArtId())) return LookupArtImage(kCensoredFleshArt);
  return o.GetArtImage();
}

void CObj::CalcScreenRect() {
  const ArtImage* art = ObjectArtImage(*this);
  if (!art) {
    // Without art the box is one 44 by 44 land tile, matching the land tile 0 that Draw puts
    // there.
    const int32_t top = isoY * 22 - z * 4, left = isoX * 22;
    box = ScreenRect{left, top, left + 44, top + 44};
    return;
  }
  const bool doubled = IsDrawnDoubled();
  // Art stands on its bottom edge, and each unit of z lifts it 4 pixels. With isoY 10 and z 5 the
  // bottom is 220 - 20 + 43 = 243; art 60 high then has its top at 183, or 178 when doubled.
  const int32_t bottom = isoY * 22 - z * 4 + 43;
  const int32_t width = art->width + (doubled ? kStackShift : 0);
  box.bottom = bottom;
  box.top = bottom - art->height - (doubled ? kStackShift : 0);
  box.left = isoX * 22 - (width >> 1);
  box.right = box.left + width;
}

void CObj::Draw(const ScreenRect& clip) {
  const int g = drawGraphic;
  if (IsUndrawnGraphic(g)) return;
  const bool hidden = IsDynamic() && (static_cast<const CDynamicObj*>(this)->statusFlags & 0x80);
  const bool grey = hidden || PlayerIsGhost();
  const uint32_t tileFlags = ItemTileFlags(drawGraphic + graphicOffset);
  if (tileFlags & kNeverDrawnTileFlag) return;
  const int32_t x = box.left - DrawViewX(), y = box.top - DrawViewY();
  // Art lookups answer the latest entry only: the image is fetched after every other lookup here.
  const ArtImage* art = ObjectArtImage(*this);
  if (!art) {
    if (grey)
      DrawLandTileGrey(0, x, y, clip);
    else
      DrawLandTile(0, x, y, clip);
    return;
  }
  uint16_t hueNumber = NormalizeHue(drawHue);
  // Tested before grey replaces the hue, so such an object stays undrawn even when it would be
  // grey.
  if (hueNumber > 60000) return;
  if (grey) hueNumber = kGreyHue;
  const bool highlighted = IsHighlighted(*this);
  // Hue numbers count from 1 and table indices from 0; hue 0 gives -1, which HueColors answers
  // with null. A highlight takes precedence over both the object's hue and grey.
  CurrentHueIndex = highlighted ? kHighlightHue - 1 : static_cast<int32_t>(hueNumber) - 1;
  const SpanFunc span = ObjectSpanFor(
      ObjectSpanFlags(tileFlags, hueNumber, highlighted, grey, Config().censorBlood && IsBloodArt(ArtId())));
  const bool doubled = IsDrawnDoubled();
  if (Config().useCircleTrans && span != &SpanBlend25 && IsInCircleTrans(this)) {
    DrawArtThroughCircle(span, *art, clip, x, y);
    if (doubled) DrawArtThroughCircle(span, *art, clip, x + kStackShift, y + kStackShift);
    return;
  }
  const ScreenRect onScreen{x, y, x + box.Width(), y + box.Height()};
  // DrawArt receives no clip rectangle, so it is used only for a single copy whose whole box lies
  // inside the clip; touching edges count as inside.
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
  // The index must be the one Draw passes to ItemTileFlags, or the flag would have no effect. The
  // entry belongs to the graphic, not the object, so its flags are put back before anything else
  // with that graphic is drawn.
  ItemTileData* entry = MutableItemTile(o.drawGraphic + o.graphicOffset);
  const uint32_t saved = entry ? entry->flags : 0;
  if (entry) entry->flags |= kSpanFlagTranslucent;
  draw();
  if (entry) entry->flags = saved;
}
}  // namespace

void DrawObjectTranslucent(CObj& o, const ScreenRect& clip) {
  WithTranslucentTile(o, [&] { o.Draw(clip); });
}

// Ghost statics are always translucent.
void CPreviewObj::Draw(const ScreenRect& clip) {
  // The base class is named because a plain Draw call would enter this function again without end.
  WithTranslucentTile(*this, [&] { CObj::Draw(clip); });
}

void DrawSeeThroughFoliage(CDrawItem& item, const ScreenRect& clip) {
  if (item.IsWorldObject()) DrawObjectTranslucent(static_cast<CObj&>(item), clip);
}
