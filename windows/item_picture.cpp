/*
 * Describes an item's picture once and then measures, draws or hit-tests it from that description.
 * ContainerItemPicture chooses the art, span and hue; PictureSize, DrawPicture and PicturePixel
 * read the result and treat a negative id as nothing to show. The hue travels to the spans through
 * the global CurrentHueIndex, and plain art is drawn to the global draw target, so both must be
 * set before the drawing call.
 */
#include "windows/item_picture.h"

#include <vector>

#include "core/config.h"
#include "gump/frame_bitmap.h"
#include "gump/gump_services.h"
#include "render/art.h"
#include "render/gump_art.h"
#include "render/hue_table.h"
#include "render/pixel_format.h"
#include "scene/object_draw.h"
#include "world/obj.h"
#include "world/tile_data.h"

namespace {

// The current draw target while an item is drawn into a window's bitmap, put back afterwards.
class DrawTargetScope {
 public:
  explicit DrawTargetScope(const DrawTarget& target) : saved_(CurrentDrawTarget()) { SetDrawTarget(target); }
  ~DrawTargetScope() { SetDrawTarget(saved_); }
  DrawTargetScope(const DrawTargetScope&) = delete;
  DrawTargetScope& operator=(const DrawTargetScope&) = delete;

 private:
  DrawTarget saved_;
};

// Both copies share one hue and span; the shifted one is drawn second and so lies on top.
void DrawArtCopies(const ItemPicture& p, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y) {
  CurrentHueIndex = p.hueIndex;
  DrawArtClipped(p.span, art, clip, x, y);
  if (p.doubled) DrawArtClipped(p.span, art, clip, x + kPileShift, y + kPileShift);
}

}  // namespace

int32_t ItemArtEntry(const CObj& item) {
  if (Config().censorFlesh && IsFleshArt(item.ArtId())) return kCensoredFleshArt;
  return item.ArtImageId();
}

int32_t ItemHueIndex(uint32_t hue) {
  if (hue == 0) return -1;
  if (hue <= 60000) return static_cast<int32_t>(hue) - 1;
  return 1;
}

void SetPictureHue(ItemPicture& picture, int32_t hueIndex, SpanFunc hued) {
  picture.hueIndex = hueIndex;
  // Index -1 and an index without colours both fall back to the plain copy, so a hue span never
  // runs without a colour table.
  picture.span = hueIndex >= 0 && HueColors(hueIndex) ? hued : &SpanCopy;
}

ItemPicture ContainerItemPicture(const CObj& item, bool hovered, bool gameBoard) {
  ItemPicture p;
  if (gameBoard) {
    // A piece with graphic 13700 becomes gump art 13700 - 11369 = 2331.
    p.id = item.graphic - kGamePieceGumpOffset;
    p.gumpArt = true;
  } else {
    p.id = ItemArtEntry(item);
    p.doubled = item.IsDrawnDoubled() != 0;
  }
  // The first match wins: hovering hides the item's own hue, and blood is censored only on an
  // unhued art item that is not hovered.
  if (hovered) {
    SetPictureHue(p, kHoveredItemHue - 1, &SpanHue);
  } else if (item.drawHue != 0) {
    SetPictureHue(p, ItemHueIndex(item.drawHue), &SpanHue);
  } else if (!p.gumpArt && Config().censorBlood && IsBloodArt(item.ArtId())) {
    p.span = &SpanCensorBlood;
  }
  return p;
}

bool PictureSize(const ItemPicture& p, int32_t& width, int32_t& height) {
  width = height = 0;
  if (!p.Present()) return false;
  if (p.gumpArt) {
    gumpsvc::Get().gumpSize(p.id, width, height);
    return width > 0 && height > 0;
  }
  const ArtImage art = ReadArtImage(GetArt(static_cast<uint32_t>(p.id)));
  if (!art.Valid()) return false;
  width = art.width;
  height = art.height;
  return true;
}

SpanFunc OverlaySpan(SpanFunc span) {
  if (span == &SpanCopy) return &SpanCopyTransparent;
  if (span == &SpanHue) return &SpanHueTransparent;
  if (span == &SpanPartialHue) return &SpanPartialHueTransparent;
  if (span == &SpanBlend75) return &SpanBlend75Transparent;
  if (span == &SpanHueBlend75) return &SpanHueBlend75Transparent;
  if (span == &SpanPartialHueBlend75) return &SpanPartialHueBlend75Transparent;
  // A span without a transparent counterpart, such as the blood one, is used as it is.
  return span;
}

void DrawPicture(const ItemPicture& p, FrameBitmap* bitmap, const ScreenRect& clip, int32_t x, int32_t y) {
  if (!bitmap || !p.Present()) return;
  const DrawTarget target = FrameBitmapTarget(bitmap);
  if (p.gumpArt) {
    CurrentHueIndex = p.hueIndex;
    gumpsvc::Get().drawGump(OverlaySpan(p.span), p.id, clip, x, y, target);
    return;
  }
  const ArtImage art = ReadArtImage(GetArt(static_cast<uint32_t>(p.id)));
  if (!art.Valid()) return;
  if (!Use565()) {
    DrawTargetScope scope(target);
    DrawArtCopies(p, art, clip, x, y);
    return;
  }
  // 5-6-5: the spans work in 5-5-5, so the copies go into a scratch picture first.
  const int32_t w = art.width + (p.doubled ? kPileShift : 0), h = art.height + (p.doubled ? kPileShift : 0);
  // Zero marks an unpainted pixel. A doubled 44 x 44 art needs 49 x 49 pixels, since the second
  // copy reaches 5 further each way.
  std::vector<uint16_t> scratch(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  {
    // The inner block ends the scope, so the previous draw target is back before the scratch
    // picture is converted and copied.
    DrawTargetScope scope(MakeImageTarget(scratch.data(), w, h));
    DrawArtCopies(p, art, ScreenRect{0, 0, w, h}, 0, 0);
  }
  // Unpainted pixels stay 0, so the transparent copy below leaves the window's background showing
  // there.
  for (uint16_t& px : scratch)
    if (px) px = Convert555To565(px);
  BlitBitmapClipped(&SpanCopyTransparent, scratch.data(), clip, w, h, x, y, target);
}

bool PicturePixel(const ItemPicture& p, int32_t x, int32_t y) {
  if (!p.Present()) return false;
  auto at = [&p](int32_t px, int32_t py) -> bool {
    if (p.gumpArt) return gumpsvc::Get().gumpPixel(p.id, px, py) != 0;
    return GetArtPixel(ReadArtImage(GetArt(static_cast<uint32_t>(p.id))), px, py) != 0;
  };
  if (at(x, y)) return true;
  // The point is moved back by the shift to test the same art: (7, 9) in the picture is (2, 4) in
  // the second copy.
  return p.doubled && at(x - kPileShift, y - kPileShift);
}
