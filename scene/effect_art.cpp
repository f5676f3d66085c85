/*
 * Turns an effect's graphic number into art and puts it on the draw target. DrawEffectArt looks
 * the art up, subtracts the view's origin from the position and hands over to DrawEffectFrame,
 * which picks a rotated blitter or a span from the hue, blend level and angle. The selected blend
 * table and CurrentHueIndex are shared drawing state, so both must be set before the blit.
 */
#include "scene/effect_art.h"

#include "render/hue_table.h"
#include "render/rotated_sprites.h"
#include "render/spans.h"
#include "scene/missile_gump.h"
#include "world/draw_grid.h"

namespace {

// The hue table index of an effect hue: the value itself while it names a hue, else none.
int32_t EffectHueIndex(uint32_t hue) { return hue < static_cast<uint32_t>(kHueCount) ? static_cast<int32_t>(hue) : -1; }

}  // namespace

void DrawEffectFrame(const ArtImage& art, int32_t x, int32_t y, const ScreenRect& clip, uint32_t hue,
                     uint32_t blendLevel, uint8_t angle, const ScreenRect* bounds) {
  if (!art.Valid()) return;
  const bool opaque = IsOpaqueBlend(static_cast<int>(blendLevel & 15));
  if (!opaque) SelectBlendTable(static_cast<int>(blendLevel & 15));
  const int32_t hueIndex = EffectHueIndex(hue);
  // An angle given without bounds falls through to the unrotated path below.
  if (angle != 0 && bounds) {
    if (hue == 0) {
      if (opaque)
        DrawArtRotated(art, *bounds, x, y, angle, clip);
      else
        DrawArtRotatedBlend(art, *bounds, x, y, angle, clip);
    } else if (opaque) {
      DrawArtRotatedHued(art, *bounds, x, y, angle, clip, hueIndex);
    } else {
      DrawArtRotatedHuedBlend(art, *bounds, x, y, angle, clip, hueIndex);
    }
    return;
  }
  SpanFunc span = opaque ? (hue == 0 ? &SpanCopy : &SpanHueByGreen)
                         : (hue == 0 ? &SpanBlendTable : &SpanHueByGreenBlendTable);
  // The span takes no hue argument, so the index goes through this global and is put back for the
  // next drawer.
  const int32_t savedHue = CurrentHueIndex;
  if (hue != 0) CurrentHueIndex = hueIndex;
  DrawArtClipped(span, art, clip, x, y);
  CurrentHueIndex = savedHue;
}

ArtImage EffectArtImage(uint32_t graphic) {
  // Added in 64 bits so a huge graphic cannot wrap round to a low art id: 0xFFFFC000 + 0x4000 is
  // 0x100000000, which gives empty art.
  const uint64_t artId = static_cast<uint64_t>(graphic) + 0x4000u;
  if (artId > 0xFFFFFFFFu) return {};
  return ReadArtImage(GetArt(static_cast<uint32_t>(artId)));
}

void DrawEffectArt(uint32_t graphic, uint8_t, const ScreenRect& rectangle, const ScreenRect& clip, uint32_t hue,
                   uint32_t blendLevel) {
  // Attached effects never turn: the frame is drawn unrotated whatever the angle says.
  const ArtImage art = EffectArtImage(graphic);
  DrawEffectFrame(art, rectangle.left - DrawViewX(), rectangle.top - DrawViewY(), clip, hue, blendLevel);
}

int32_t RadiansToAngle256(float radians) {
  // The factor is slightly above 1/pi, so 3.14159 gives about 128.003 and truncates to 128 rather
  // than 127.
  return static_cast<int32_t>(static_cast<double>(radians) * 128 * 0.31831724770174946);
}
