#pragma once
// The circle of transparency: a circle fixed on the screen (normally around the spot where the
// player is drawn) inside which tall statics fade towards the centre, so the player stays visible
// behind buildings and trees. The "UseCircleTrans" option turns it on; the object drawing asks
// IsInCircleTrans and then draws through DrawArtThroughCircle, and the pick skips what it answers
// yes for.
//
// The circle follows the settings: its radius is "CircleTransRadius" (2..256) and its centre
// "CircleTransPos" or, without one, the middle of the logical screen; a setting changed at run
// time (the options window, a display-mode change) takes effect at the next use.
//
// Pixels are 5-5-5 (the world is drawn in 5-5-5 even on a 5-6-5 back buffer; the light pass
// converts afterwards). A pixel at squared distance d2 <= r2 from the centre shows
// (sprite * d2 + background * (r2 - d2)) / r2 per channel: the background alone at the centre,
// the sprite alone at the rim and beyond.
#include <cstdint>

#include "core/screen_rect.h"
#include "render/art.h"
#include "render/spans.h"

class CDrawItem;

class CircleTrans {
 public:
  using Blend = uint16_t (*)(uint16_t sprite, uint16_t background, int32_t d2);

  struct State {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // cx - r - 1 .. cx + r + 1 (and the same in y)
    int32_t r = 64;
    int32_t r2 = 64 * 64;
    int32_t shift = 12;  // log2(r2) when r2 is a power of two, else 0
    int32_t cx = 320, cy = 240;
    Blend blend = &BlendShift;
    uint64_t reciprocal = 0;  // ceil(2^40 / r2): the exact division of BlendDivide
  };

  // The circle as the settings give it now.
  static const State& Current();
  // Radius below 2 becomes 2, above 256 becomes 256.
  static void SetRadius(int32_t radius);
  // x to 0 .. screen width - 1, y to 0 .. screen height - 1.
  static void SetPosition(int32_t x, int32_t y);
  // r2, shift, blend and the box from r, cx, cy.
  static void Recompute();
  // The circle's box on the screen (what a moving player dirties while the option is on).
  static ScreenRect Box();

  // Draws count pixels from src to dst through the circle with the caller's span function. The
  // pixels' screen row and column come from the current draw target.
  static void DrawSpan(SpanFunc span, uint16_t* dst, const uint16_t* src, int count);
  static uint16_t BlendShift(uint16_t sprite, uint16_t background, int32_t d2);
  static uint16_t BlendDivide(uint16_t sprite, uint16_t background, int32_t d2);

  static void ResetForTests();
};

// Whether one draw item fades: a static (not a server item) whose graphic is not 6038..6066, whose
// top lies more than 5 above the player's z, and whose screen box overlaps the circle's box. No
// player: nothing fades.
bool IsInCircleTrans(const CDrawItem* object);

// Draws an art record with its top-left corner at (x, y) of the current draw target, clipped to
// clip (and the target's bounds), every visible run through CircleTrans::DrawSpan with the span.
// An invalid (missing) record draws nothing.
void DrawArtThroughCircle(SpanFunc span, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y);
