#pragma once
// How the item windows draw an item: the container windows, the drag window and the shop list share
// one description of an item's picture (its art entry, or the gump art of a game piece; the second
// copy of a doubled pile; the span; the hue) and one way of drawing and hit-testing it in a window's
// own bitmap. Hues are read through the bounded hue accessor: a hue outside the table draws the art
// plainly.
#include <cstdint>

#include "core/screen_rect.h"
#include "render/spans.h"

struct FrameBitmap;
class CObj;

// The second copy of a doubled pile lies this far right and down.
constexpr int32_t kPileShift = 5;
// Game pieces (graphics 13700 to 13729) and the pieces on the game boards are gump arts.
constexpr int32_t kGamePieceGumpOffset = 11369;
// The hue of the item under the mouse in a container window.
constexpr int kHoveredItemHue = 53;

struct ItemPicture {
  int32_t id = -1;        // art entry (0x4000 and up), or gump art when gumpArt is set
  bool gumpArt = false;
  bool doubled = false;   // drawn again kPileShift pixels right and down
  SpanFunc span = &SpanCopy;
  int32_t hueIndex = -1;  // the hue table index the hue spans draw in

  bool Present() const { return id >= 0; }
};

// The hue table index of an item's hue: none for 0, h - 1 up to 60000, index 1 above.
int32_t ItemHueIndex(uint32_t hue);
// Chooses `hued` when the index names a hue of the table, else the plain copy.
void SetPictureHue(ItemPicture& picture, int32_t hueIndex, SpanFunc hued);

// The art entry an item is drawn with (its stack art, censored flesh replaced); -1 for none.
int32_t ItemArtEntry(const CObj& item);

// The picture of an item lying in a container window (hovered: hue 53). On the game boards the
// pieces are gump arts.
ItemPicture ContainerItemPicture(const CObj& item, bool hovered, bool gameBoard);

// The size of one copy (the doubled copy not counted); false when the art is missing.
bool PictureSize(const ItemPicture& picture, int32_t& width, int32_t& height);
// Draws both copies with their top-left corner at (x, y) of the bitmap, clipped. In 5-6-5 mode the
// art is drawn into a 5-5-5 scratch picture and converted before it is copied in.
void DrawPicture(const ItemPicture& picture, FrameBitmap* bitmap, const ScreenRect& clip, int32_t x, int32_t y);
// The span that draws gump art over a picture already painted: the same colours, but the art's
// transparent pixels leave what lies below (the plain spans write them as they are).
SpanFunc OverlaySpan(SpanFunc span);
// Whether either copy has a visible pixel at (x, y) from the picture's top-left corner.
bool PicturePixel(const ItemPicture& picture, int32_t x, int32_t y);
